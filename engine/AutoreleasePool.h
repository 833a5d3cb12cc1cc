#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease() and gives them back when
// drained (the director drains it at the end of every frame).
class AutoreleasePool {
public:
    static AutoreleasePool* shared();

    void addObject(Ref* object);
    // Releases every pooled reference, including ones added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
