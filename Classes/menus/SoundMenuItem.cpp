/*
 * Adds a tap sound and a scale effect to a sprite menu item. The factories turn names into sprites
 * and hand them to the base class; atlas items come out with the bounce on, image-file items with
 * it off. A press goes through selected, which plays the sound unless muted and then starts the
 * effect. A release goes through unselected, where a toggle keeps its image until unselectedToggle
 * resets it.
 */
#include "Classes/menus/SoundMenuItem.h"

#include "engine/AudioEngine.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

constexpr float kGrowScale = 1.5f;
constexpr float kGrowStep = 0.2f;
constexpr float kBounceStep = 0.07f;

// An empty name gives no node without any lookup, which is how an optional image is left out.
engine::Node* spriteFromFrame(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(name);
}

engine::Node* spriteFromFile(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::create(name);
}

}  // namespace

SoundMenuItem* SoundMenuItem::itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                            Callback callback) {
    return itemFromNormalSpriteFrameName(normal, selected, std::string(), std::move(callback));
}

SoundMenuItem* SoundMenuItem::itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                            const std::string& disabled, Callback callback) {
    SoundMenuItem* item = new SoundMenuItem();
    return engine::autoreleased(item,
                                item->initFromNormalSpriteFrameName(normal, selected, disabled, std::move(callback)));
}

SoundMenuItem* SoundMenuItem::itemFromSpriteFrameWithInt(const std::string& frame, Callback callback, int value) {
    SoundMenuItem* item = itemFromNormalSpriteFrameName(frame, frame, std::move(callback));
    // The item can be null when its set-up failed, and that null is passed on to the caller.
    if (item) {
        item->setUserData(value);
    }
    return item;
}

SoundMenuItem* SoundMenuItem::itemFromNormalImage(const std::string& normal, const std::string& selected,
                                                  Callback callback) {
    SoundMenuItem* item = new SoundMenuItem();
    return engine::autoreleased(item, item->initFromNormalImage(normal, selected, std::move(callback)));
}

bool SoundMenuItem::initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                  Callback callback) {
    return initFromNormalSpriteFrameName(normal, selected, std::string(), std::move(callback));
}

bool SoundMenuItem::initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                  const std::string& disabled, Callback callback) {
    if (!initWithNormalSprite(spriteFromFrame(normal), spriteFromFrame(selected), spriteFromFrame(disabled),
                              std::move(callback))) {
        return false;
    }
    setBounceWhenSelected(true);
    return true;
}

bool SoundMenuItem::initFromNormalImage(const std::string& normal, const std::string& selected, Callback callback) {
    if (!initWithNormalSprite(spriteFromFile(normal), spriteFromFile(selected), nullptr, std::move(callback))) {
        return false;
    }
    setBounceWhenSelected(false);
    return true;
}

void SoundMenuItem::selected() {
    MenuItemSprite::selected();
    if (!getNoSound()) {
        engine::AudioEngine::shared()->playEffect(kTapSound);
    }
    runPressEffect();
}

void SoundMenuItem::runPressEffect() {
    if (!getScaleWhenSelected() && !getBounceWhenSelected()) {
        return;
    }
    if (coversWindow()) {
        return;
    }
    engine::Action* effect = nullptr;
    // Growing wins when both flags are set. It takes 0.6 seconds: 0.2 up to 1.5, 0.2 held there
    // and 0.2 back.
    if (getScaleWhenSelected()) {
        effect = engine::Sequence::create(engine::ScaleTo::create(kGrowStep, kGrowScale),
                                          engine::DelayTime::create(kGrowStep), engine::ScaleTo::create(kGrowStep, 1));
    } else {
        // Two bounces in 0.28 seconds, the second one smaller. The scales are absolute and end at
        // 1, so the item is expected to rest at that scale.
        effect = engine::Sequence::create(
            engine::ScaleTo::create(kBounceStep, kGrowScale), engine::ScaleTo::create(kBounceStep, 1),
            engine::ScaleTo::create(kBounceStep, 1.25f), engine::ScaleTo::create(kBounceStep, 1));
    }
    if (!effect) {
        return;
    }
    // Stopping comes first: after runAction it could hit the new effect, which carries the same
    // tag.
    stopActionByTag(kPressEffectTag);
    effect->setTag(kPressEffectTag);
    runAction(effect);
}

bool SoundMenuItem::coversWindow() const {
    const engine::Size window = engine::Director::shared()->getWinSize();
    // The content rectangle is taken through the transforms of the item and its parents, so it can
    // be compared with the window. Touching the edges counts: in a 480x320 window, bounds from (0,
    // 0) to (480, 320) cover it, and a width of 479 does not.
    const engine::Rect bounds =
        nodeToWorldTransform().applyToRect(engine::Rect(engine::Point(0, 0), getContentSize()));
    return bounds.getMinX() <= 0 && bounds.getMinY() <= 0 && bounds.getMaxX() >= window.width &&
           bounds.getMaxY() >= window.height;
}

void SoundMenuItem::unselected() {
    // Calls MenuItem directly, past MenuItemSprite, so that the choice of image is made here and a
    // toggle can keep the one it shows.
    MenuItem::unselected();
    if (!getToggle()) {
        showNormalImageOnly();
    }
}

void SoundMenuItem::unselectedToggle() {
    MenuItem::unselected();
    showNormalImageOnly();
}

// Each image is tested because some items lack one; those made from image files have no disabled
// image.
void SoundMenuItem::showNormalImageOnly() {
    if (getNormalImage()) {
        getNormalImage()->setVisible(true);
    }
    if (getSelectedImage()) {
        getSelectedImage()->setVisible(false);
    }
    if (getDisabledImage()) {
        getDisabledImage()->setVisible(false);
    }
}
