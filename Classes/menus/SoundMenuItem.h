#pragma once

#include <string>

#include "Classes/app/GameProperty.h"
#include "engine/MenuItemSprite.h"

// The standard button: plays the tap sound when pressed and bounces or grows.
// A press selects it (selected image shown); the release shows the normal
// image again unless the item is a toggle.
class SoundMenuItem : public engine::MenuItemSprite {
public:
    // Tag of the press effect, so a new press restarts it instead of
    // running two scale sequences against each other.
    static constexpr int kPressEffectTag = 0x50d;
    static constexpr const char* kTapSound = "snd-tap-button.wav";

    // Two atlas frames, no disabled image; tap sound and bounce on.
    static SoundMenuItem* itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                        Callback callback);
    // The same with a disabled frame (an empty name means none).
    static SoundMenuItem* itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                        const std::string& disabled, Callback callback);
    // One frame for both states; `value` becomes the item's user data.
    static SoundMenuItem* itemFromSpriteFrameWithInt(const std::string& frame, Callback callback, int value);
    // Image files (an empty selected name means none); tap sound on, no bounce.
    static SoundMenuItem* itemFromNormalImage(const std::string& normal, const std::string& selected,
                                              Callback callback);

    virtual bool initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                               Callback callback);
    virtual bool initFromNormalImage(const std::string& normal, const std::string& selected, Callback callback);
    virtual bool initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, Callback callback);
    // Shows the normal image and hides the others, toggle or not.
    virtual void unselectedToggle();

    VORN_PROPERTY(bool, ScaleWhenSelected)
    VORN_PROPERTY(bool, BounceWhenSelected)
    VORN_PROPERTY(bool, NoSound)
    VORN_PROPERTY(bool, Toggle)

public:
    void selected() override;
    void unselected() override;

    // Whether the item's bounds cover the whole window (a full-screen
    // invisible button): such items never scale, or their hit area would
    // shrink with them.
    bool coversWindow() const;

protected:
    SoundMenuItem() = default;

private:
    void runPressEffect();
    void showNormalImageOnly();
};
