#pragma once

class b2Body;
class b2World;

// Aborts the fuzz run, naming what it checked, when a body's position,
// angle or velocity is not a finite number.
class FiniteBodies {
public:
    static void require(const b2Body* body, const char* what);
    static void requireAll(const b2World& world, const char* what);
};
