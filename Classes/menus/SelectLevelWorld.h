#pragma once

#include "engine/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class LevelMenuItem;
class SoundMenuItem;

// The level grid of one world: fifteen levels in three rows of five, each
// with its number and up to three stars earned, gifts on levels 5, 10 and
// 15. A level opens its race through the loading screen; back returns to
// the world carousel.
class SelectLevelWorld : public engine::Layer {
public:
    static constexpr int kLevelsPerWorld = 15;
    static constexpr int kWorldCount = 5;
    static constexpr float kFadeDuration = 0.5f;

    // A grid for world 1-5 (others are refused: null).
    static engine::Scene* scene(int world);
    static SelectLevelWorld* nodeWithWorld(int world);
    virtual bool init(int world);

    // level1 to level15: the button of that number.
    virtual void openLevel(int number);
    virtual void backCallback(engine::Ref* sender);

    int getLevelBase() const { return levelBase_; }
    int getWorld() const { return world_; }
    LevelMenuItem* getLevelButton(int number) const;
    SoundMenuItem* getBackButton() const { return backButton_; }

    // Whether a level shows its three stars and which of them are lit, by its
    // high score and star mask (bit 0 first star, bit 1 second, bit 2 third).
    struct Stars {
        bool shown = true;
        bool first = false;
        bool second = false;
        bool third = false;
    };
    static Stars starsFor(int highScore, int mask);
    // The background picture's world: world 5 shows world 1.
    static int backgroundWorld(int world);

protected:
    SelectLevelWorld() = default;

private:
    void addBackground();
    void addGrid();
    void addBackButton();
    LevelMenuItem* levelButton(int number);
    void decorate(LevelMenuItem* button, int number);

    int world_ = 1;
    int levelBase_ = 0;
    LevelMenuItem* levelButtons_[kLevelsPerWorld] = {};
    SoundMenuItem* backButton_ = nullptr;
};
