#pragma once

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by
// its creator; autorelease() hands that reference to the autorelease pool,
// which gives it back after the current frame.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++referenceCount_; }
    // Drops one reference; the object deletes itself when none remain.
    void release()
    {
        if (referenceCount_ > 1) {
            --referenceCount_;
            return;
        }
        releaseLast();
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

private:
    void releaseLast();

    unsigned referenceCount_ = 1;
};

// Finishes two-phase creation: answers obj autoreleased when its init
// succeeded, else deletes it and answers nullptr.
template <class T>
T* autoreleased(T* obj, bool ok)
{
    if (!obj) {
        return nullptr;
    }
    if (!ok) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine
