// The drawn race of the vehicle tests, shared with these tests.
#include "tests/vehicle/VehicleRace.cpp"
