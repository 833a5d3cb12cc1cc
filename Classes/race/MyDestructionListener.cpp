/*
 * Empty handlers for joints and fixtures that box2d destroys implicitly.
 */
#include "Classes/race/MyDestructionListener.h"

void MyDestructionListener::SayGoodbye(b2Joint*) {}

void MyDestructionListener::SayGoodbye(b2Fixture*) {}
