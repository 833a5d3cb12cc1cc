#pragma once

#include "engine/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class GameNode;
class SoundMenuItem;

// The coin-pack store of the single-player shop: five packs bought through
// the store (the credit arrives later through the host's delivery), the
// offer wall, a rewarded-video button kept hidden, and a banner while the
// two-for-one offer runs. Pushed over the skin shop; pops itself with a fade
// through white.
class BuyScene : public engine::Layer {
public:
    static constexpr float kWhiteFade = 0.5f;

    // A scene with the store for the race (may be null; not used); the scene
    // alone when the layer's set-up fails, null without a scene.
    static engine::Scene* scene(GameNode* race);
    virtual bool initWithGame(GameNode* race);

    // Leaves the running scene: the scene below comes back through a colour
    // fade through white of the given length; popping the last scene ends
    // the director.
    static void popSceneWithWhiteTransition(float duration);

    virtual void buysack(engine::Ref* sender);
    virtual void buybucket(engine::Ref* sender);
    virtual void buycrate(engine::Ref* sender);
    virtual void buybarrel(engine::Ref* sender);
    virtual void buychest(engine::Ref* sender);
    virtual void showTapjoy(engine::Ref* sender);
    virtual void showVideo(engine::Ref* sender);
    virtual void backCallback(engine::Ref* sender);

    SoundMenuItem* getVideoButton() const { return videoButton_; }

protected:
    BuyScene() = default;

private:
    void addBackground();
    void addButtons();
    void addDealBanner();
    SoundMenuItem* packButton(const char* frame, const char* amount, float labelX, float labelY,
                              void (BuyScene::*action)(engine::Ref*));

    SoundMenuItem* videoButton_ = nullptr;
};
