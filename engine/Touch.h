#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// One finger, the same object from began to ended or cancelled. Locations
// are in design coordinates with y up.
class Touch : public Ref {
public:
    explicit Touch(int id, const Point& location);

    int getId() const { return id_; }
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previousLocation_; }
    const Point& getStartLocation() const { return startLocation_; }
    // Records a new location; the current one becomes the previous.
    void moveTo(const Point& location);

private:
    int id_;
    Point location_;
    Point previousLocation_;
    Point startLocation_;
};

}  // namespace engine
