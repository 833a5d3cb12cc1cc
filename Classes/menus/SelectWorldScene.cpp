/*
 * Builds a carousel of five world buttons with score and star labels, and handles leaving it in
 * either direction. A failed carousel makes init fail, while a missing background or back button
 * does not. The chosen world is kept in the application object, so it outlives this scene:
 * openWorld writes it and addCarousel reads it when the screen is next built. A message can be
 * laid on top, and the carousel is disabled until that message is hidden.
 */
#include "Classes/menus/SelectWorldScene.h"

#include <algorithm>
#include <cstdio>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/CornerBackButton.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MenuScene.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SelectBackground.h"
#include "Classes/menus/SelectLevelWorld.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kScoreFont = "gc-24.fnt";
constexpr const char* kMessageFont = "gc-24-plain.fnt";
constexpr int kPanelDepth = 200;
// Higher than kPanelDepth, so the text and the OK button are drawn over the panel.
constexpr int kMessageDepth = 210;
const engine::Color3B kWhite(255, 255, 255);

// Both ways out of this screen pass through here; a next scene that could not be made leaves the
// current one running.
void fadeTo(engine::Scene* next, float duration) {
    if (!next) {
        engine::log("SelectWorldScene: the next screen could not be made");
        return;
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(duration, next, kWhite));
}

}  // namespace

engine::Scene* SelectWorldScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    SelectWorldScene* layer = node();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

SelectWorldScene* SelectWorldScene::node() {
    SelectWorldScene* layer = new SelectWorldScene();
    return engine::autoreleased(layer, layer->init());
}

bool SelectWorldScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    addBackground();
    addCarousel();
    addBackButton();
    // addCarousel returns nothing, so a null carousel_ is the sign that a button or the menu
    // itself could not be made.
    return carousel_ != nullptr;
}

void SelectWorldScene::addBackground() {
    SelectBackground::add(*this, "select-level-w1.png");
}

SoundMenuItem* SelectWorldScene::worldButton(int world) {
    char name[32];
    std::snprintf(name, sizeof name, "world%d.png", world);
    SoundMenuItem* button = SoundMenuItem::itemFromNormalImage(name, name, [this, world](engine::Ref*) {
        openWorld(world);
    });
    if (!button) {
        engine::log("SelectWorldScene: no button for world %d", world);
        return nullptr;
    }
    const float s = ScreenMetrics::tabletScale();
    const engine::Size size = button->getContentSize();
    const CommonScoreManager* scores = CommonScoreManager::sharedManager();
    char text[32];
    std::snprintf(text, sizeof text, "%d", scores->getWorldHighScore(world));
    if (engine::LabelBMFont* score = engine::LabelBMFont::create(text, kScoreFont)) {
        // Labels are placed in the button's own coordinates: half its size is the centre, and the
        // score sits 85 below that at scale 1, 170 at scale 2.
        score->setPosition(engine::Point(size.width / 2, size.height / 2 - 85 * s));
        button->addChild(score);
    }
    // The 45 is fifteen levels times three stars, written into the text, so it has to be changed
    // by hand along with SelectLevelWorld::kLevelsPerWorld.
    std::snprintf(text, sizeof text, "%d / 45", scores->getWorldHighStars(world));
    if (engine::LabelBMFont* stars = engine::LabelBMFont::create(text, kScoreFont)) {
        stars->setPosition(engine::Point(size.width / 2, size.height / 2 - 38 * s));
        button->addChild(stars);
    }
    return button;
}

void SelectWorldScene::addCarousel() {
    std::vector<engine::MenuItem*> items;
    for (int world = 1; world <= kWorldCount; ++world) {
        worldButtons_[world - 1] = worldButton(world);
        // The carousel is addressed by world - 1, so a gap would shift the later worlds. One
        // missing button therefore gives up the whole carousel.
        if (!worldButtons_[world - 1]) {
            return;
        }
        items.push_back(worldButtons_[world - 1]);
    }
    carousel_ = LoopingMenu::menuWithItemArray(items);
    if (!carousel_) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = ScreenMetrics::tabletScale();
    carousel_->setPosition(engine::Point(window.width / 2, window.height / 2));
    carousel_->setDisabled(false);
    carousel_->setLoop(false);
    carousel_->setExtraItemsShown(0);
    carousel_->alignItemsHorizontallyWithPadding(30 * s);
    // Opens on the world chosen last (world 1 in a fresh game), whatever the
    // width of the world pictures.
    GameApplication* app = GameApplication::sharedApplication();
    int chosen = app ? app->getSelectWorldItem() : 1;
    // Limits the stored choice to an existing world, 0 becoming 1 and 9 becoming 5; the result is
    // written back so the application holds a valid world too.
    chosen = std::min(std::max(chosen, 1), kWorldCount);
    if (app) {
        app->setSelectWorldItem(chosen);
    }
    // Worlds count from 1 and carousel items from 0, so world 3 is item 2.
    carousel_->moveItemsLeftToItem(chosen - 1);
    carousel_->setSelectedItem(chosen - 1);
    carousel_->setEaseToSlotActive(true);
    carousel_->setVornShop(nullptr);
    addChild(carousel_);
}

void SelectWorldScene::addBackButton() {
    backButton_ = CornerBackButton::add(*this, 5, [this](engine::Ref* sender) { backCallback(sender); });
}

SoundMenuItem* SelectWorldScene::getWorldButton(int world) const {
    return world >= 1 && world <= kWorldCount ? worldButtons_[world - 1] : nullptr;
}

void SelectWorldScene::openWorld(int world) {
    // Stored before the grid is built, so the choice is remembered even if the grid cannot be
    // made.
    if (GameApplication* app = GameApplication::sharedApplication()) {
        app->setSelectWorldItem(world);
    }
    fadeTo(SelectLevelWorld::scene(world), kFadeDuration);
}

// The carousel buttons call openWorld from their own callbacks, so overriding one of these five
// does not change what a tap does.
void SelectWorldScene::MenuItem1(engine::Ref*) { openWorld(1); }
void SelectWorldScene::MenuItem2(engine::Ref*) { openWorld(2); }
void SelectWorldScene::MenuItem3(engine::Ref*) { openWorld(3); }
void SelectWorldScene::MenuItem4(engine::Ref*) { openWorld(4); }
void SelectWorldScene::MenuItem5(engine::Ref*) { openWorld(5); }

void SelectWorldScene::backCallback(engine::Ref*) { fadeTo(MenuScene::scene(), kFadeDuration); }

void SelectWorldScene::showMessage(const std::string& text) {
    // An earlier message is taken down before its pointers are overwritten, or its nodes would
    // stay on screen. That also enables the carousel again, so disabling it has to come
    // afterwards.
    if (messagePanel_) {
        hideSmallMessage(nullptr);
    }
    if (carousel_) {
        carousel_->setDisabled(true);
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float middle = window.width / 2;
    messagePanel_ = engine::Sprite::createWithSpriteFrameName("smallBack.png");
    if (messagePanel_) {
        // The panel is only ever enlarged: a vertical ratio of 2.4 with a tablet scale of 2 gives
        // 1.2, while a result of 1 or less leaves its own size.
        const float stretch = ScreenMetrics::tabletRatio().y / ScreenMetrics::tabletScale();
        if (stretch > 1) {
            messagePanel_->setScale(stretch);
        }
        messagePanel_->setPosition(engine::Point(middle, ScreenMetrics::designPoint(0, 160).y));
        addChild(messagePanel_, kPanelDepth);
    }
    messageText_ = engine::LabelBMFont::create(text, kMessageFont);
    if (messageText_) {
        // Only the height comes from the design layout; the x is the real middle of the window. In
        // design units the text sits 15 above the panel's centre and the button 35 below it.
        messageText_->setPosition(engine::Point(middle, ScreenMetrics::designPoint(0, 175).y));
        addChild(messageText_, kMessageDepth);
    }
    SoundMenuItem* ok = SoundMenuItem::itemFromNormalImage("okButton.png", "okButton.png",
                                                           [this](engine::Ref* sender) { hideSmallMessage(sender); });
    messageMenu_ = ok ? engine::Menu::create({ok}) : nullptr;
    if (messageMenu_) {
        messageMenu_->setPosition(engine::Point(middle, ScreenMetrics::designPoint(0, 125).y));
        addChild(messageMenu_, kMessageDepth);
    }
}

// Does not use the sender, so showMessage can pass null. With no message up, it only enables the
// carousel.
void SelectWorldScene::hideSmallMessage(engine::Ref*) {
    if (carousel_) {
        carousel_->setDisabled(false);
    }
    // The casts give the list one element type; three different pointer types could not be
    // deduced.
    for (engine::Node* node : {static_cast<engine::Node*>(messagePanel_), static_cast<engine::Node*>(messageText_),
                               static_cast<engine::Node*>(messageMenu_)}) {
        if (node) {
            node->removeFromParentAndCleanup(true);
        }
    }
    // The nodes may be gone once removed, and isShowingMessage relies on the panel pointer being
    // null.
    messagePanel_ = nullptr;
    messageText_ = nullptr;
    messageMenu_ = nullptr;
}
