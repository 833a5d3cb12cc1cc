/*
 * Gives the contact event interface its out-of-line virtual destructor.
 */
#include "Classes/race/Box2dCollisionProtocol.h"

Box2dCollisionProtocol::~Box2dCollisionProtocol() = default;
