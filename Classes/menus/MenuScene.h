#pragma once

#include "engine/Layer.h"

namespace engine {
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class MenuPlus;
class SoundMenuItem;

// The title menu of the single-player game: the burning title over its
// light rays, play (the world carousel), the skin shop, music and sound
// switches, achievements and leaderboards. Only the world carousel's back
// button opens it.
class MenuScene : public engine::Layer {
public:
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kEffectsOnVolume = 0.25f;
    static constexpr float kMusicOnVolume = 0.5f;
    // From this group on the player has seen the title menu.
    static constexpr int kSeenTitleUserGroup = 10;

    static engine::Scene* scene();
    static MenuScene* node();
    bool init() override;
    ~MenuScene() override;

    virtual void play(engine::Ref* sender);
    virtual void gameCenterShowAchievements(engine::Ref* sender);
    virtual void gameCenterShowLeaderboard(engine::Ref* sender);
    virtual void onShop(engine::Ref* sender);
    virtual void onMusic(engine::Ref* sender);
    virtual void onSound(engine::Ref* sender);
    virtual void onFacebook(engine::Ref* sender);
    virtual void onTwitter(engine::Ref* sender);

    void onEnterTransitionDidFinish() override;

    SoundMenuItem* getPlayButton() const { return playButton_; }
    SoundMenuItem* getShopButton() const { return shopButton_; }
    SoundMenuItem* getMusicButton() const { return musicButton_; }
    SoundMenuItem* getSoundButton() const { return soundButton_; }
    SoundMenuItem* getFacebookButton() const { return facebookButton_; }
    SoundMenuItem* getAchievementsButton() const { return achievementsButton_; }
    SoundMenuItem* getLeaderboardsButton() const { return leaderboardsButton_; }
    engine::Sprite* getFacebookBadge() const { return facebookBadge_; }

    // The frame a switch shows: 1 (off) at volume 0, else 0 (on).
    static int switchFrameForVolume(float volume);

protected:
    MenuScene();

private:
    // Screens alive: the atlas goes only with the last one, as a new screen
    // is made before the one it replaces is gone.
    static int liveScreens_;
    void addBackdrop();
    void addLightRays();
    void addBurningTitle();
    void addMenu();
    static void registerSwitchAnimations();
    static void showSwitchFrame(SoundMenuItem* button, const char* animation, float volume);

    SoundMenuItem* playButton_ = nullptr;
    SoundMenuItem* facebookButton_ = nullptr;
    SoundMenuItem* musicButton_ = nullptr;
    SoundMenuItem* soundButton_ = nullptr;
    SoundMenuItem* achievementsButton_ = nullptr;
    SoundMenuItem* leaderboardsButton_ = nullptr;
    SoundMenuItem* shopButton_ = nullptr;
    engine::Sprite* facebookBadge_ = nullptr;
    MenuPlus* menu_ = nullptr;
};
