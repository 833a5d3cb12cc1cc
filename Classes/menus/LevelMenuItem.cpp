/*
 * Builds the button's sprites from atlas frame names and hands them to the sprite-based menu item.
 * Both factories and both initialisers end in the initialiser that takes a disabled name, with the
 * shorter forms passing an empty one.
 */
#include "Classes/menus/LevelMenuItem.h"

#include "engine/Sprite.h"

namespace {

engine::Node* spriteFromFrame(const std::string& name) {
    // An empty name gives a null sprite instead of a frame lookup, which is how the forms without
    // a disabled frame say that there is none.
    return name.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

LevelMenuItem* LevelMenuItem::itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                            Callback callback) {
    return itemFromNormalSpriteFrameName(normal, selected, std::string(), std::move(callback));
}

LevelMenuItem* LevelMenuItem::itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                            const std::string& disabled, Callback callback) {
    LevelMenuItem* item = new LevelMenuItem();
    return engine::autoreleased(item,
                                item->initFromNormalSpriteFrameName(normal, selected, disabled, std::move(callback)));
}

bool LevelMenuItem::initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                  Callback callback) {
    return initFromNormalSpriteFrameName(normal, selected, std::string(), std::move(callback));
}

bool LevelMenuItem::initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                  const std::string& disabled, Callback callback) {
    // The selected name goes through the same helper, so an empty one also means no sprite for
    // that state.
    return initWithNormalSprite(spriteFromFrame(normal), spriteFromFrame(selected), spriteFromFrame(disabled),
                                std::move(callback));
}
