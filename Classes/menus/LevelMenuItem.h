#pragma once

#include <string>

#include "engine/MenuItemSprite.h"

// A silent button from atlas frames: a press shows the selected frame and
// nothing else (no sound, no effect).
class LevelMenuItem : public engine::MenuItemSprite {
public:
    static LevelMenuItem* itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                        Callback callback);
    // The same with a disabled frame (an empty name means none).
    static LevelMenuItem* itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                        const std::string& disabled, Callback callback);

    virtual bool initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                               Callback callback);
    virtual bool initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, Callback callback);

protected:
    LevelMenuItem() = default;
};
