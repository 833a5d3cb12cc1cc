#pragma once

#include "engine/Node.h"

namespace engine {
class Director;
class MenuItem;
class Scene;
}  // namespace engine

// Plays the main road as a player would: presses play on the main menu,
// turns the first-play tutorial's pages, waits through the lobby and the
// countdown while the race autopilot drives, touches to start a race that
// is not live, leaves the results screen by its close button (declining a
// deal on offer first), and is done once it is back at the main menu after
// a race. Buttons are pressed by touching them through the director's
// touch dispatch, as a finger would, so a button hidden, disabled or
// covered cannot be pressed. Without the main road (a level opened straight
// away) it only touches to start, and is done when the race ends.
class MainRoadAutopilot : public engine::Node {
public:
    static constexpr int kTouchId = 77;
    // Seconds between presses, so a screen can react before the next one.
    static constexpr float kPressInterval = 0.5f;

    static MainRoadAutopilot* autopilot(bool mainRoad);
    // One autopilot for the whole run, updated every frame outside any
    // scene; it also installs the race autopilot. uninstall drops both.
    static MainRoadAutopilot* install(bool mainRoad);
    static void uninstall();
    static MainRoadAutopilot* installed();

    bool init() override;
    void update(float dt) override;

    // A race was played and, on the main road, the main menu is back.
    bool isDone() const;
    int getPresses() const { return presses_; }

    // The button a player would press next on the scene, or null (wait).
    // afterRace: a race was played already, so the main menu is the end.
    static engine::MenuItem* nextButton(engine::Scene* scene, bool afterRace);
    // Whether a touch at the item's centre would reach it: it and its menu
    // are enabled and shown, and no item of its menu lies over it.
    static bool isPressable(engine::MenuItem* item);

private:
    MainRoadAutopilot() = default;
    // Touches down at the item's centre in window pixels (y down, as the
    // host delivers touches); the release follows on the next frame.
    void touchDown(engine::MenuItem* item);
    void touchUp();
    // Logs each screen the road reaches once its transition is over.
    void noteScreen(engine::Director* director);
    bool raceEnded() const;
    bool isBackAtMainMenu() const;

    // Only compared, never dereferenced: the screen last logged.
    const engine::Scene* screen_ = nullptr;
    bool mainRoad_ = true;
    bool touching_ = false;
    float touchX_ = 0;
    float touchY_ = 0;
    float sincePress_ = kPressInterval;
    int presses_ = 0;
};
