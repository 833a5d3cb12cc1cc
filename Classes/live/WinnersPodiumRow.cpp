/*
 * Builds one racer's podium picture as a single node: the car sprite is the root, and the name,
 * level number and star are its children, so moving or scaling the car carries them along.
 */
#include "Classes/live/WinnersPodiumRow.h"

#include "Classes/app/GameApplication.h"
#include "Classes/app/NumberText.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LobbyRacerCard.h"
#include "Classes/race/HeroVorn.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

engine::Sprite* WinnersPodiumRow::make(const LivePlayer& racer, int level, bool withWheels, float s) {
    const int carId = HeroVorn::validCar(racer.getCarSkin());
    // Car ids count from 0 while the frames count from 1: id 3 uses car4.png.
    engine::Sprite* car = engine::Sprite::createWithSpriteFrameName(NumberText::formatted("car%d.png", carId + 1));
    if (!car) {
        engine::log("Results: no picture of car %d", carId + 1);
        return nullptr;
    }
    LobbyRacerCard::addWheelsAndDriver(car, carId, racer, withWheels, s);
    if (engine::LabelBMFont* name = engine::LabelBMFont::create(LobbyRacerCard::nameText(racer, false), "ba-24.fnt")) {
        name->setAnchorPoint(engine::Point(0.5f, 0.5f));
        name->setPosition(engine::Point(car->getContentSize().width / 2, 90 * s));
        car->addChild(name);
    }
    addLevel(car, carId, level, s);
    return car;
}

// An offset from the car's centre, negative for downwards: at s = 2 car 3 gives -90 and car 5
// gives -50.
float WinnersPodiumRow::levelOffset(int car, float s) { return (car == 3 || car == 14 ? -45 : -25) * s; }

void WinnersPodiumRow::addLevel(engine::Sprite* car, int carId, int level, float s) {
    const engine::Size size = car->getContentSize();
    const engine::Point at(size.width / 2, size.height / 2 + levelOffset(carId, s));
    if (engine::LabelBMFont* number =
            engine::LabelBMFont::create(std::to_string(GameApplication::getDisplayLevel(level)), "ba-24.fnt")) {
        GameApplication::setColorForLevelText(number, level);
        number->setAnchorPoint(engine::Point(0.5f, 0.5f));
        number->setPosition(at);
        car->addChild(number, kLevelDepth, kLevelTag);
    }
    if (engine::Sprite* star = LobbyRacerCard::levelBadge(level)) {
        // The star sits 5 * s higher than the number and at a lower depth, so the number is drawn
        // over it.
        star->setPosition(at + engine::Point(0, 5 * s));
        car->addChild(star, kStarDepth, kStarTag);
    }
}
