/*
 * Holds the less frequent steps of reference counting: deleting the object at its last release and
 * handing it to the autorelease pool.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::releaseLast()
{
    if (referenceCount_ == 0) {
        log("Ref: release of an object without references");
        return;
    }
    referenceCount_ = 0;
    delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared()->addObject(this);
    return this;
}

}  // namespace engine
