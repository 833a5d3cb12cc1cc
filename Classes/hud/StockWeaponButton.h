#pragma once

#include <string>

#include "Classes/menus/SoundMenuItem.h"

namespace engine {
class LabelBMFont;
class Sprite;
}  // namespace engine

// A bought weapon's button on the race overlay: a transparent frame in the
// plain or the red look, the weapon's icon at its centre and the stock count
// at its lower right. It neither scales nor bounces when pressed.
class StockWeaponButton : public SoundMenuItem {
public:
    static constexpr const char* kPlainFrame = "transbutton.png";
    static constexpr const char* kRedFrame = "transbutton-r.png";
    static constexpr const char* kStockFont = "ba-24.fnt";

    static StockWeaponButton* buttonWithIcon(const std::string& iconFrame, float iconRotation, float iconScale,
                                             int stock, Callback callback);
    virtual bool initWithIcon(const std::string& iconFrame, float iconRotation, float iconScale, int stock,
                              Callback callback);

    void showPlainLook();
    void showRedLook();
    bool isRedLook() const { return redLook_; }

    void setStock(int stock);
    engine::LabelBMFont* getStockLabel() const { return stockLabel_; }
    engine::Sprite* getIcon() const { return icon_; }

private:
    StockWeaponButton() = default;
    void showFrame(const char* frameName);

    engine::Sprite* icon_ = nullptr;
    engine::LabelBMFont* stockLabel_ = nullptr;
    bool redLook_ = false;
};
