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

class FireTrailParticles;
class FlorishParticles;
class SmokeParticles;

// The animated intro story of the single-player game: the arm throws the
// crystal to the hero, who catches it; a touch then sends the hero off and
// level 1 loads. The skip button loads level 1 at once.
class CutScene : public engine::Layer {
public:
    static constexpr int kPulseTag = 0xc07;
    static constexpr const char* kHint = "Touch Now!!";

    static engine::Scene* scene();
    static CutScene* node();
    bool init() override;
    ~CutScene() override;

    void onEnterTransitionDidFinish() override;

    virtual void showHelperMessage(const std::string& text);
    virtual void hideHelperMessage();
    virtual void createTouchToStartMenu();
    virtual void userTapped(engine::Ref* sender);
    virtual void nextLevel(engine::Ref* sender);

    engine::Sprite* getHero() const { return hero_; }
    engine::Sprite* getCrystal() const { return crystal_; }
    engine::Menu* getTapMenu() const { return tapMenu_; }
    engine::LabelBMFont* getHint() const { return hint_; }

protected:
    CutScene();

private:
    // Screens alive: the atlas goes only with the last one, as a new screen
    // is made before the one it replaces is gone.
    static int liveScreens_;
    void addScenery();
    void addEmitters();
    void addSkipButton();
    void startVolcanoShaking();
    void launchCrystal();
    void heroRaisesHands();
    void crystalReached();

    engine::Sprite* volcano_ = nullptr;
    engine::Sprite* fatMan_ = nullptr;
    engine::Sprite* arm_ = nullptr;
    engine::Sprite* fingers_ = nullptr;
    engine::Sprite* hero_ = nullptr;
    engine::Sprite* crystal_ = nullptr;
    SmokeParticles* smoke_ = nullptr;
    FlorishParticles* flourish_ = nullptr;
    FireTrailParticles* fireTrail_ = nullptr;
    engine::Menu* tapMenu_ = nullptr;
    engine::LabelBMFont* hint_ = nullptr;
    bool leaving_ = false;
};
