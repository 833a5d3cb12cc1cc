/*
 * Ties an intrusive reference count to a pointer's lifetime: taking a raw pointer or copying
 * retains the object, moving hands the reference over without touching the count, and destruction
 * releases it.
 */
#pragma once

#include <utility>

namespace engine {

// Owning pointer for members: holds one reference to a Ref-derived object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference of its own, so a caller that owns the creation reference must still release
    // that one.
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        // A self-move would otherwise release the object and lose it.
        if (this != &other) {
            releaseObject();
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr)
    {
        if (object == object_) {
            return;
        }
        // The new object is stored and retained before the old one is released, because that
        // release may run a destructor that drops the new object's other references.
        T* old = object_;
        object_ = object;
        retainObject();
        if (old) {
            old->release();
        }
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void retainObject()
    {
        if (object_) {
            object_->retain();
        }
    }
    void releaseObject()
    {
        if (object_) {
            T* old = object_;
            // Cleared before release(), so a destructor that gets back here finds null and cannot
            // release twice.
            object_ = nullptr;
            old->release();
        }
    }

    T* object_ = nullptr;
};

}  // namespace engine
