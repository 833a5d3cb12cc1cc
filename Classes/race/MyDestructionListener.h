#pragma once

#include <box2d/b2_world_callbacks.h>

// Installed on the race world; joints and fixtures destroyed with their
// bodies need no further work.
class MyDestructionListener : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};
