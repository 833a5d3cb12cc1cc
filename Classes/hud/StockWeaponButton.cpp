/*
 * Builds a weapon button from a framed menu item, a centred icon and a stock number, and swaps the
 * frame picture to change its look. The button only displays the number given to setStock;
 * counting and enabling are left to its owner. Icon and label are children above the frame, so a
 * swap leaves them in place.
 */
#include "Classes/hud/StockWeaponButton.h"

#include <cstdio>

#include "Classes/app/GameApplication.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

// The button's pictures sit at depth 0 and are replaced at every change of
// look: the icon stays above them.
constexpr int kIconDepth = 1;
constexpr int kStockLabelDepth = 10;
constexpr float kStockLabelX = 55;
constexpr float kStockLabelY = 10;

float tabletScale()
{
    GameApplication* app = GameApplication::sharedApplication();
    return app ? app->getTabletScale() : 1;
}

}  // namespace

StockWeaponButton* StockWeaponButton::buttonWithIcon(const std::string& iconFrame, float iconRotation,
                                                     float iconScale, int stock, Callback callback)
{
    StockWeaponButton* button = new StockWeaponButton();
    return engine::autoreleased(
        button, button->initWithIcon(iconFrame, iconRotation, iconScale, stock, std::move(callback)));
}

bool StockWeaponButton::initWithIcon(const std::string& iconFrame, float iconRotation, float iconScale, int stock,
                                     Callback callback)
{
    if (!initFromNormalSpriteFrameName(kPlainFrame, kRedFrame, std::move(callback))) {
        return false;
    }
    setBounceWhenSelected(false);
    setScaleWhenSelected(false);

    const engine::Size size = getContentSize();
    icon_ = engine::Sprite::createWithSpriteFrameName(iconFrame);
    if (icon_) {
        icon_->setRotation(iconRotation);
        icon_->setScale(iconScale);
        icon_->setPosition(engine::Point(size.width / 2, size.height / 2));
        addChild(icon_, kIconDepth);
    } else {
        // A missing icon is only logged and the button still works, while a missing label below
        // fails the init because setStock uses it unchecked.
        engine::log("Missing weapon icon %s", iconFrame.c_str());
    }

    stockLabel_ = engine::LabelBMFont::create("0", kStockFont);
    if (!stockLabel_) {
        return false;
    }
    const float s = tabletScale();
    // Anchored at the right edge, so longer numbers grow to the left.
    stockLabel_->setAnchorPoint(engine::Point(1, 0.5f));
    stockLabel_->setPosition(engine::Point(kStockLabelX * s, kStockLabelY * s));
    addChild(stockLabel_, kStockLabelDepth);
    setStock(stock);
    return true;
}

void StockWeaponButton::showPlainLook()
{
    redLook_ = false;
    showFrame(kPlainFrame);
}

void StockWeaponButton::showRedLook()
{
    redLook_ = true;
    showFrame(kRedFrame);
}

void StockWeaponButton::setStock(int stock)
{
    // Room for any 32-bit int: at most 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", stock);
    stockLabel_->setString(text);
}

void StockWeaponButton::showFrame(const char* frameName)
{
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(frameName);
    // When the frame is missing the old picture stays, though redLook_ has already changed.
    if (frame) {
        setNormalImage(frame);
    }
}
