/*
 * Collects object pointers in a process-wide list and releases them in batches, one release for
 * each time an object was added.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::shared()
{
    // Never destroyed: objects may still be released during static teardown.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // A release may run a destructor that adds to the pool. Emptying objects_ first keeps the
        // loop's vector unchanged, and the outer loop picks up the newcomers.
        batch.swap(objects_);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
