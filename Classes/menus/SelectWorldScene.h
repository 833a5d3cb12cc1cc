#pragma once

#include <string>

#include "engine/Layer.h"

namespace engine {
class LabelBMFont;
class Menu;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class LoopingMenu;
class SoundMenuItem;

// The world carousel of the single-player game: five worlds with their high
// score and stars, opened scrolled to the last chosen world. A tap opens the
// world's level grid; back returns to the title menu.
class SelectWorldScene : public engine::Layer {
public:
    static constexpr int kWorldCount = 5;
    static constexpr float kFadeDuration = 0.5f;

    static engine::Scene* scene();
    static SelectWorldScene* node();
    bool init() override;

    virtual void showMessage(const std::string& text);
    virtual void hideSmallMessage(engine::Ref* sender);
    virtual void MenuItem1(engine::Ref* sender);
    virtual void MenuItem2(engine::Ref* sender);
    virtual void MenuItem3(engine::Ref* sender);
    virtual void MenuItem4(engine::Ref* sender);
    virtual void MenuItem5(engine::Ref* sender);
    virtual void backCallback(engine::Ref* sender);

    LoopingMenu* getCarousel() const { return carousel_; }
    SoundMenuItem* getWorldButton(int world) const;
    SoundMenuItem* getBackButton() const { return backButton_; }
    bool isShowingMessage() const { return messagePanel_ != nullptr; }

protected:
    SelectWorldScene() = default;

private:
    void addBackground();
    void addCarousel();
    void addBackButton();
    SoundMenuItem* worldButton(int world);
    // Remembers world 1-5 and opens its level grid. Every world is open.
    void openWorld(int world);

    SoundMenuItem* worldButtons_[kWorldCount] = {};
    LoopingMenu* carousel_ = nullptr;
    SoundMenuItem* backButton_ = nullptr;
    engine::Sprite* messagePanel_ = nullptr;
    engine::LabelBMFont* messageText_ = nullptr;
    engine::Menu* messageMenu_ = nullptr;
};
