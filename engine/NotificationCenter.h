#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications. Observers are keyed by an owner pointer; removing an
// observer during a post stops it from receiving the rest of that post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* shared();

    // object, when set, filters posts to those carrying the same object.
    void addObserver(const void* owner, Callback callback, const std::string& name, Ref* object = nullptr);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* owner;
        Callback callback;
        std::string name;
        Ref* object;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
