#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {
class LabelBMFont;
class ParticleSystem;
class Sprite;
}  // namespace engine

class MenuPlus;
class SoundMenuItem;

// The main menu's two-page tutorial over a black cover: a backdrop with a
// looping demonstration, a line of text and a next button. Page 1 shows the
// gravity button used downhill and the exhaust; page 2 a car picking up a
// mystery box and firing the missile it holds. A thumb over the button
// corner shows each press.
class VornMenuTutorial : public engine::Node {
public:
    static constexpr const char* kGravityText = "Use Gravity Button ONLY Downhill";
    static constexpr const char* kWeaponText = "Mystery Boxes Contain Weapons!";
    static constexpr int kDemoActionTag = 0x7d1;

    // next: the first page's button; end: the second page's.
    static VornMenuTutorial* create(std::function<void()> next, std::function<void()> end);

    // Turns to the weapon page.
    void showWeaponPage();
    int getPage() const { return page_; }

    engine::LabelBMFont* getText() const { return text_; }
    SoundMenuItem* getNextButton() const { return nextButton_; }
    SoundMenuItem* getEndButton() const { return endButton_; }
    MenuPlus* getButtons() const { return buttons_; }

    void onExit() override;

    // Presses the demonstration shows.
    void gravOn();
    void gravOff();
    void burnOn();
    void burnOff();
    void loadMissle();
    void fireMissle();

private:
    VornMenuTutorial() = default;
    bool initWithHandlers(std::function<void()> next, std::function<void()> end);
    bool addCover();
    bool addBackdrop();
    bool addText();
    void fitTextToWindow();
    bool addButtons(std::function<void()> next, std::function<void()> end);
    bool addCar();
    engine::ParticleSystem* addStoppedEmitter(const char* plist, const engine::Point& at);
    void showThumb(bool down);
    void runGravityDemo();
    void runWeaponDemo();
    void resetWeaponDemo();
    void stopRevSound();

    engine::Sprite* backdrop_ = nullptr;
    engine::LabelBMFont* text_ = nullptr;
    MenuPlus* buttons_ = nullptr;
    SoundMenuItem* nextButton_ = nullptr;
    SoundMenuItem* endButton_ = nullptr;
    engine::Node* car_ = nullptr;
    engine::ParticleSystem* gravity_ = nullptr;
    engine::ParticleSystem* exhaust_ = nullptr;
    engine::Sprite* thumb_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* missile_ = nullptr;
    unsigned revSound_ = 0;
    int page_ = 1;
};
