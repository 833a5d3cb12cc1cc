#pragma once

#include <array>

#include "engine/MenuItem.h"
#include "engine/Types.h"

class GameApplication;
class MenuPlus;
class SoundMenuItem;

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}  // namespace engine

// The garage's guided first look at the upgrades: buy one car upgrade, open
// the wheels tab, buy one wheel-set upgrade. It owns the text, the arrow and
// four buttons of its own laid over the shop's controls (which the shop
// keeps locked while a step is running); the shop tells it what happened and
// it moves on.
class ShopTutorial {
public:
    enum Step { kBuilding = -1, kOff = 0, kCarUpgrade = 1, kCarBought = 2, kWheelsTab = 3, kWheelUpgrade = 4,
                kWheelBought = 5 };
    enum Button { kSpeedButton = 0, kAccelButton = 1, kWheelsButton = 2, kCloseButton = 3 };
    static constexpr int kButtonCount = 4;
    static constexpr int kMinimumCoins = 200;
    static constexpr int kTextZ = 3000;
    static constexpr int kButtonZ = 1000;
    static constexpr const char* kCarText = "Try Upgrading your Car's\nTop Speed or Accel...";
    static constexpr const char* kWheelsText = "Good! Now check your Wheels...";
    static constexpr const char* kWheelText = "Now Try Upgrading your Wheel\nTraction or Gravity...";
    static constexpr const char* kDoneText = "Great Job! Now get out there and Race!";

    // Where the shop's own controls sit (window coordinates).
    struct Places {
        engine::Point topSpeed;
        engine::Point accel;
        engine::Point wheelsTab;
        float wheelsTabScale = 1;
        engine::Point close;
        float barWidth = 0;
    };
    // The handlers of the four buttons, in Button order.
    using Handlers = std::array<engine::MenuItem::Callback, kButtonCount>;

    // Clears the application's request; with enough coins builds the nodes
    // on the shop and starts at the first step. Returns whether it runs.
    bool start(engine::Node* shop, GameApplication& app, const Places& places, const Handlers& handlers);

    int step() const { return step_; }
    bool isRunning() const { return step_ > kOff; }
    // Whether an upgrade button now opens the tutorial's own upgrade.
    bool awaitsUpgrade() const { return step_ == kCarUpgrade || step_ == kWheelUpgrade; }
    // The stat an upgrade button opens in the current step (speed button:
    // top speed or traction; accel button: acceleration or gravity), after
    // pointing the arrow at the dialog.
    int pointAtDialog(bool speedButton);
    // An upgrade is being bought: moves past the waiting step.
    void raiseStep();
    // The upgrade bought: on to the wheels tab, or the end.
    void upgradeBought();
    // The wheels tab was opened in the step that waits for it.
    void wheelsOpened();
    // Ends the tutorial at once (close button, declined dialog, shortage).
    void quit();

    engine::LabelBMFont* label() const { return label_; }
    engine::Sprite* arrow() const { return arrow_; }
    SoundMenuItem* button(int which) const;

private:
    bool build(engine::Node* shop, const Handlers& handlers);
    void showFirstStep();
    // Above the stat panel's upgrade buttons.
    engine::Point panelPoint() const;
    void pointAt(engine::Point at, float rotation, bool sideways);
    void showUpgradeButtons(bool upgrades);
    void hideButtons();
    void setText(const char* text);

    int step_ = kBuilding;
    Places places_;
    engine::Point window_;
    engine::Point ratio_;
    float scale_ = 1;
    engine::LabelBMFont* label_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    std::array<SoundMenuItem*, kButtonCount> buttons_{};
    std::array<MenuPlus*, kButtonCount> menus_{};
};
