#pragma once

namespace engine {
class Sprite;
}  // namespace engine

class LivePlayer;

// One racer on the results podium: the car picture (the row's root) with
// its wheels and driver, the nickname above it and the level star with its
// number on the car.
class WinnersPodiumRow {
public:
    static constexpr int kStarTag = 11;
    static constexpr int kLevelTag = 22;
    static constexpr int kStarDepth = 100;
    static constexpr int kLevelDepth = 110;

    // The row of a racer showing `level`; null when the car picture is
    // missing. s is the tablet scale.
    static engine::Sprite* make(const LivePlayer& racer, int level, bool withWheels, float s);
    // How far below the car's centre its level stands (tall cars lower).
    static float levelOffset(int car, float s);

private:
    static void addLevel(engine::Sprite* car, int carId, int level, float s);
};
