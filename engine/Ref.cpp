#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    ++referenceCount_;
}

void Ref::release()
{
    if (referenceCount_ == 0) {
        log("Ref: release of an object without references");
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared()->addObject(this);
    return this;
}

}  // namespace engine
