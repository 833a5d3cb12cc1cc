/*
 * Builds fifteen level buttons for one world and turns a tap into a scene change. The factory runs
 * init, which fixes world_ and levelBase_ first, because the background, the buttons and the star
 * lookups read them. Buttons are numbered within the world; adding levelBase_ gives the game-wide
 * level used for scores and loading. Leaving replaces the whole scene, so coming back through the
 * carousel builds a fresh grid and reads the scores again.
 */
#include "Classes/menus/SelectLevelWorld.h"

#include <cstdio>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/CornerBackButton.h"
#include "Classes/menus/LevelMenuItem.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SelectBackground.h"
#include "Classes/menus/SelectWorldScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kAtlas = "sprites.plist";
constexpr const char* kNumberFont = "gc-32.fnt";
constexpr float kStarScale = 0.8f;
const engine::Color3B kWhite(255, 255, 255);

// The star becomes a child of the button, so its position is in the button's own coordinates and
// it moves with the button. A missing frame just leaves that star out.
void addStar(engine::Node* button, bool lit, const engine::Point& at) {
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(lit ? "smallstar-on.png" : "smallstar-off.png");
    if (star) {
        star->setScale(kStarScale);
        star->setPosition(at);
        button->addChild(star);
    }
}

}  // namespace

engine::Scene* SelectLevelWorld::scene(int world) {
    SelectLevelWorld* layer = nodeWithWorld(world);
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (!scene) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

SelectLevelWorld* SelectLevelWorld::nodeWithWorld(int world) {
    SelectLevelWorld* layer = new SelectLevelWorld();
    return engine::autoreleased(layer, layer->init(world));
}

bool SelectLevelWorld::init(int world) {
    if (world < 1 || world > kWorldCount) {
        engine::log("SelectLevelWorld: no world %d", world);
        return false;
    }
    if (!engine::Layer::init()) {
        return false;
    }
    world_ = world;
    // World 3 gives 15 * 2 = 30, so its buttons stand for levels 31 to 45; world 5 ends at level
    // 75.
    levelBase_ = kLevelsPerWorld * (world - 1);
    addBackground();
    // Has to come before addGrid, whose buttons, stars and gifts are looked up by frame name.
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas);
    if (GameApplication* app = GameApplication::sharedApplication()) {
        app->setMatchType(0);
    }
    addGrid();
    addBackButton();
    return true;
}

int SelectLevelWorld::backgroundWorld(int world) { return world < 5 ? world : world - 4; }

SelectLevelWorld::Stars SelectLevelWorld::starsFor(int highScore, int mask) {
    Stars stars;
    // A level never finished shows three unlit stars; an even mask other
    // than 0 shows none.
    if (highScore < 1 || mask == 0) {
        return stars;
    }
    // Mask 6 ends here with the row hidden, while mask 5 goes on to light the first and third
    // stars. A high score below 1 has already returned, whatever its mask.
    if ((mask & 1) == 0) {
        stars.shown = false;
        return stars;
    }
    stars.first = true;
    stars.second = (mask & 2) != 0;
    stars.third = (mask & 4) != 0;
    return stars;
}

void SelectLevelWorld::addBackground() {
    char name[32];
    std::snprintf(name, sizeof name, "select-level-w%d.png", backgroundWorld(world_));
    SelectBackground::add(*this, name);
}

LevelMenuItem* SelectLevelWorld::levelButton(int number) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "levbutton%d.png", world_);
    // One frame serves both states. The callback goes through the virtual openLevel, so an
    // override also receives the taps.
    LevelMenuItem* button =
        LevelMenuItem::itemFromNormalSpriteFrameName(frame, frame, [this, number](engine::Ref*) { openLevel(number); });
    if (!button) {
        engine::log("SelectLevelWorld: no button %s", frame);
        return nullptr;
    }
    decorate(button, number);
    return button;
}

void SelectLevelWorld::decorate(LevelMenuItem* button, int number) {
    const float s = ScreenMetrics::tabletScale();
    const engine::Size size = button->getContentSize();
    const float middleX = size.width / 2;
    const float middleY = size.height / 2;
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, kNumberFont)) {
        // The cast keeps the offset whole: at scale 1.5 the 7.5 becomes 7.
        label->setPosition(engine::Point(middleX, middleY + static_cast<int>(5 * s)));
        button->addChild(label);
    }
    const int level = levelBase_ + number;
    const CommonScoreManager* scores = CommonScoreManager::sharedManager();
    const Stars stars = starsFor(scores->getHighScoreForLevel(level), scores->getLevelHighStars(level));
    if (stars.shown) {
        const float starY = middleY - static_cast<int>(16 * s);
        const float starStep = static_cast<int>(10 * s);
        addStar(button, stars.first, engine::Point(middleX - starStep, starY));
        addStar(button, stars.second, engine::Point(middleX, starY));
        addStar(button, stars.third, engine::Point(middleX + starStep, starY));
    }
    if (number % 5 != 0) {
        return;
    }
    engine::Sprite* gift = engine::Sprite::createWithSpriteFrameName("gift1.png");
    if (!gift) {
        return;
    }
    // The last gift is twice as large and sits further out: at scale 2 it is 74 right of and 70
    // below the centre, against 50 and 60 for the others.
    const bool lastLevel = number == kLevelsPerWorld;
    gift->setScale(lastLevel ? 0.5f : 0.25f);
    gift->setPosition(lastLevel ? engine::Point(middleX + 37 * s, middleY - 35 * s)
                                : engine::Point(middleX + 25 * s, middleY - 30 * s));
    button->addChild(gift);
}

void SelectLevelWorld::addGrid() {
    std::vector<engine::MenuItem*> items;
    for (int number = 1; number <= kLevelsPerWorld; ++number) {
        // The slot is written even when the button is null, so index number - 1 keeps matching the
        // level; only the menu's list closes the gap.
        levelButtons_[number - 1] = levelButton(number);
        if (levelButtons_[number - 1]) {
            items.push_back(levelButtons_[number - 1]);
        }
    }
    engine::Menu* grid = engine::Menu::createWithItems(items);
    if (!grid) {
        return;
    }
    // Rows of 5, 5 and 5 describe exactly fifteen items, so with a button missing the menu is left
    // unaligned.
    if (items.size() == static_cast<size_t>(kLevelsPerWorld)) {
        grid->alignItemsInColumns({5, 5, 5});
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    grid->setPosition(engine::Point(window.width / 2, window.height / 2));
    addChild(grid);
}

void SelectLevelWorld::addBackButton() {
    backButton_ = CornerBackButton::add(*this, 5, [this](engine::Ref* sender) { backCallback(sender); });
}

// Takes the number within the world, not the game-wide level: level 31 is button 1 of world 3.
LevelMenuItem* SelectLevelWorld::getLevelButton(int number) const {
    return number >= 1 && number <= kLevelsPerWorld ? levelButtons_[number - 1] : nullptr;
}

void SelectLevelWorld::openLevel(int number) {
    // Button 7 of world 3 loads level 37. If no loading scene comes back, the grid stays on screen
    // and can be tapped again.
    engine::Scene* loading = LoadingScene::scene(levelBase_ + number);
    if (!loading) {
        engine::log("SelectLevelWorld: the loading screen could not be made");
        return;
    }
    engine::Director::shared()->replaceScene(loading);
}

void SelectLevelWorld::backCallback(engine::Ref*) {
    // The carousel is made and checked before the transition, which needs a scene to fade into.
    engine::Scene* worlds = SelectWorldScene::scene();
    if (!worlds) {
        engine::log("SelectLevelWorld: the world carousel could not be made");
        return;
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(kFadeDuration, worlds, kWhite));
}
