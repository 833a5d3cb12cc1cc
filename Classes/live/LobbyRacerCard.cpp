/*
 * Builds the picture of one racer in a waiting room and works out where it goes. The car sprite is
 * the root, and wheels, driver, level number, badge and name hang on it as children, so placing
 * the root places the whole card. Building and placing are separate: the card comes back without a
 * position, and the caller asks for the point and sets it. No state is kept between calls, and all
 * distances are multiplied by the scale s.
 */
#include "Classes/live/LobbyRacerCard.h"


#include "Classes/app/GameApplication.h"
#include "Classes/app/NumberText.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/race/HeroVorn.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

constexpr int kWheelSkins = 18;
constexpr int kDriverSkins = 9;

// Skins count from 0 while frame names count from 1, so callers add 1 to the result. With a count
// of 18, 17 stays 17, and 18 or -1 becomes 0.
int validIndex(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

}  // namespace

engine::Sprite* LobbyRacerCard::cardFor(const LivePlayer& player, bool privateRoom, bool friendRoom, float s) {
    // The id must be valid from here on, because addWheelsAndDriver indexes the per-car correction
    // tables with it unchecked.
    const int carId = HeroVorn::validCar(player.getCarSkin());
    engine::Sprite* car = engine::Sprite::createWithSpriteFrameName(NumberText::formatted("car%d.png", carId + 1));
    // Without a car there is no root to hang the rest on; any other picture that fails is just
    // left out of the card.
    if (!car) {
        engine::log("lobby card: no picture of car %d", carId + 1);
        return nullptr;
    }
    addWheelsAndDriver(car, carId, player, true, s);
    addLevel(car, player.getPlayerRanking(), s);
    if (engine::LabelBMFont* name = engine::LabelBMFont::create(nameText(player, friendRoom), "ba-24.fnt")) {
        name->setPosition(engine::Point(50 * s, (privateRoom ? -40 : -30) * s));
        car->addChild(name);
    }
    return car;
}

void LobbyRacerCard::addWheelsAndDriver(engine::Sprite* car, int carId, const LivePlayer& racer, bool withWheels,
                                        float s) {
    const int wheel = validIndex(racer.getWheelSkin(), kWheelSkins);
    const int driver = validIndex(racer.getDriverSkin(), kDriverSkins);
    const float y = (HeroVorn::wheelSpriteYCorrections[carId] + 10) * s;
    // A positive wheelDiffs value spreads the wheels: with 1, no corrections and s = 1, the rear
    // wheel sits at 26 and the front one at 104.
    const float rearX =
        (30 - 4 * HeroVorn::wheelDiffs[carId] + 6 * HeroVorn::wheelSpriteXCorrections[carId]) * s;
    const float frontX =
        (100 + 4 * HeroVorn::wheelDiffs[carId] + 6 * HeroVorn::frontWheelSpriteXCorrections[carId]) * s;
    for (float x : {rearX, frontX}) {
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(NumberText::formatted("wheel%d.png", wheel + 1))) {
            picture->setPosition(engine::Point(x, y));
            picture->setVisible(withWheels);
            car->addChild(picture, kWheelDepth);
        }
    }
    if (engine::Sprite* torso = engine::Sprite::createWithSpriteFrameName(NumberText::formatted("torso%d.png", driver + 1))) {
        torso->setPosition(engine::Point(
            (50 + 4 * HeroVorn::driverXDiff[carId] + 5 * HeroVorn::driverSpriteCorrections[carId]) * s,
            (HeroVorn::driverYSpriteCorrections[carId] + 45) * s));
        car->addChild(torso, kDriverDepth);
    }
}

void LobbyRacerCard::addLevel(engine::Sprite* car, int ranking, float s) {
    // Whole levels: 2599 trophies give level 25. The colours use this level, while the printed
    // number goes through getDisplayLevel first.
    const int level = ranking / 100;
    const engine::Point at(-15 * s, 25 * s);
    if (engine::LabelBMFont* number =
            engine::LabelBMFont::create(std::to_string(GameApplication::getDisplayLevel(level)), "ba-24.fnt")) {
        GameApplication::setColorForLevelText(number, level);
        number->setPosition(at);
        car->addChild(number, kLevelDepth);
    }
    if (engine::Sprite* badge = levelBadge(level)) {
        badge->setPosition(at + engine::Point(0, 5 * s));
        car->addChild(badge, kBadgeDepth);
    }
}

engine::Sprite* LobbyRacerCard::levelBadge(int level) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(badgeFrameForLevel(level));
    if (badge) {
        GameApplication::setColorForLevel(badge, level);
    }
    return badge;
}

const char* LobbyRacerCard::badgeFrameForLevel(int level) {
    // Tested from the highest down, so the first match decides: 100 gives the blank star, 99 the
    // gold plate and 24 the blue star.
    if (level >= 1000) return "blackstar.png";
    if (level >= 100) return "blankstar.png";
    if (level >= 50) return "gold_name.png";
    if (level >= 25) return "silver_name.png";
    return "bluestar.png";
}

engine::Point LobbyRacerCard::positionFor(int n, int carSkin, const engine::Size& window, float s) {
    // In a 480 by 320 window at s = 1, racer 1 has the slot (140, 160); its card goes to y 135, or
    // to y 115 with a tall car.
    const bool tallCar = carSkin == 3 || carSkin == 14;
    return slotFor(n, window, s) + engine::Point(0, (tallCar ? -45 : -25) * s);
}

engine::Point LobbyRacerCard::slotFor(int n, const engine::Size& window, float s) {
    const float left = window.width / 2 - 100 * s;
    const float right = window.width / 2 + 100 * s;
    const float low = window.height / 2;
    const float high = window.height / 2 + 125 * s;
    switch (n) {
        case 1: return engine::Point(left, low);
        case 2: return engine::Point(right, low);
        case 3: return engine::Point(left, high);
        case 4: return engine::Point(right, high);
        default: return engine::Point(0, 0);
    }
}

std::string LobbyRacerCard::nameText(const LivePlayer& player, bool friendRoom) {
    if (!friendRoom) {
        return cutToCharacters(player.getFacebookName(), kMaxNameLength);
    }
    return cutToCharacters(player.getFacebookName() + "\n(" + player.getFullName() + ")", kMaxNameLength);
}

// text[end] is the first byte left out. With 58 plain letters, a two-byte character and a limit of
// 59, it is that character's second byte, so end drops to 58.
std::string LobbyRacerCard::cutToCharacters(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    size_t end = maxBytes;
    // Back off continuation bytes so no character is cut in half.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}
