/*
 * Plays through the menus by sending touches to the director, while the separately installed
 * driver handles the race. On each update the installed node first lifts a touch still down, then
 * notes a new screen, and once the pause is over finds the button that the screen calls for and
 * presses it if a finger could. On the main road this continues until the main menu is back after
 * the race; otherwise it ends with the race.
 */
#include "Classes/menus/MainRoadAutopilot.h"

#include <algorithm>

#include "Classes/hud/VornHUD.h"
#include "Classes/live/WinnersHardSell.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/menus/VornMenuTutorial.h"
#include "Classes/race/VornAutopilotDriver.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "host/DesktopReport.h"

namespace {

engine::RefPtr<MainRoadAutopilot>& installedAutopilot()
{
    // This reference keeps the node alive, as no scene holds it; a null one means nothing is
    // installed.
    static engine::RefPtr<MainRoadAutopilot> autopilot;
    return autopilot;
}

// The first node of class T in the scene, searched level by level.
template <class T>
T* findOnScene(engine::Node* root)
{
    // Going level by level means that a shallow match wins over one deeper in an earlier branch.
    std::vector<engine::Node*> level(1, root);
    while (!level.empty()) {
        std::vector<engine::Node*> next;
        for (engine::Node* node : level) {
            if (T* found = dynamic_cast<T*>(node)) {
                return found;
            }
            for (engine::Node* child : node->getChildren()) {
                next.push_back(child);
            }
        }
        level.swap(next);
    }
    return nullptr;
}

// findOnScene for the running scene, searched once while it runs: the
// screens the road looks for are layers of their scene, put there when it
// is made. A node found is kept while it is still a layer of the scene.
template <class T>
T* findOnRunningScene(engine::Scene* scene)
{
    struct Found {
        const engine::Scene* scene = nullptr;
        unsigned long sceneChanges = 0;
        T* node = nullptr;
    };
    // Each class T has its own copy, so the search for one screen does not displace the result for
    // another.
    static Found found;
    engine::Director* director = engine::Director::shared();
    if (!scene || scene != director->getRunningScene()) {
        return findOnScene<T>(scene);
    }
    const std::vector<engine::Node*>& layers = scene->getChildren();
    // The scene's address alone is not enough, as a later scene may be given the same one; the
    // change count tells them apart. A null result is kept too, so a screen that is absent is not
    // searched for on every update. The kept node is only compared by address, never read, until
    // it is known to be a layer still.
    const bool kept = found.scene == scene && found.sceneChanges == director->getSceneChanges() &&
                      (!found.node || std::find(layers.begin(), layers.end(), found.node) != layers.end());
    if (!kept) {
        T* node = findOnScene<T>(scene);
        if (node && std::find(layers.begin(), layers.end(), node) == layers.end()) {
            return node;  // deeper than a layer: not kept
        }
        found = Found{scene, director->getSceneChanges(), node};
    }
    return found.node;
}

bool isShownWithAncestors(const engine::Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Where a finger presses the item: the centre of the part of it that lies
// on the screen (a full-screen button reaches past the edges).
engine::Point touchPointOf(const engine::MenuItem* item)
{
    const engine::Size& size = item->getContentSize();
    const engine::Point a = item->convertToWorldSpace(engine::Point(0, 0));
    const engine::Point b = item->convertToWorldSpace(engine::Point(size.width, size.height));
    const engine::Size window = engine::Director::shared()->getWinSize();
    // The min and max put the corners in order even if the item is mirrored, then cut them to the
    // window. A button from -100 to 700 in a window 1000 wide is cut to 0 to 700 and pressed at
    // 350.
    const float left = std::max(std::min(a.x, b.x), 0.0f);
    const float right = std::min(std::max(a.x, b.x), window.width);
    const float bottom = std::max(std::min(a.y, b.y), 0.0f);
    const float top = std::min(std::max(a.y, b.y), window.height);
    return engine::Point((left + right) / 2, (bottom + top) / 2);
}

engine::MenuItem* tutorialButton(const VornMenuTutorial& tutorial)
{
    // The first page is left through its next button, any other page through the end button.
    return tutorial.getPage() == 1 ? static_cast<engine::MenuItem*>(tutorial.getNextButton())
                                   : static_cast<engine::MenuItem*>(tutorial.getEndButton());
}

// The full-screen button that holds a race that is not live until touched.
engine::MenuItem* touchToStartButton(engine::Scene* scene)
{
    const VornHUD* hud = findOnRunningScene<VornHUD>(scene);
    const engine::Menu* menu = hud ? hud->getTouchToStartMenu() : nullptr;
    if (!menu || menu->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
}

// The results screen's way back to the main menu: a deal on offer is
// declined first, then the close button, the first item of its menu.
engine::MenuItem* resultsCloseButton(WinnersVorn& results)
{
    if (engine::MenuItem* decline = WinnersHardSell::button(&results, false)) {
        return decline;
    }
    const MenuPlus* menu = results.mainMenu();
    if (!menu || menu->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
}

}  // namespace

MainRoadAutopilot* MainRoadAutopilot::autopilot(bool mainRoad)
{
    MainRoadAutopilot* node = new MainRoadAutopilot();
    node->mainRoad_ = mainRoad;
    return engine::autoreleased(node, node->init());
}

MainRoadAutopilot* MainRoadAutopilot::install(bool mainRoad)
{
    VornAutopilotDriver::install();
    // A repeated call returns the node already there, and its mainRoad argument then has no
    // effect.
    if (!installedAutopilot()) {
        installedAutopilot() = autopilot(mainRoad);
        // Not in any scene, so its update is resumed by hand.
        engine::Director::shared()->getScheduler()->resumeTarget(installedAutopilot().get());
    }
    return installedAutopilot().get();
}

void MainRoadAutopilot::uninstall()
{
    if (installedAutopilot()) {
        // The scheduler has to let go of the node before the last reference kept here is dropped.
        engine::Director::shared()->getScheduler()->unscheduleUpdate(installedAutopilot().get());
        installedAutopilot() = nullptr;
    }
    VornAutopilotDriver::uninstall();
}

MainRoadAutopilot* MainRoadAutopilot::installed()
{
    return installedAutopilot().get();
}

bool MainRoadAutopilot::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

bool MainRoadAutopilot::raceEnded() const
{
    const VornAutopilotDriver* driver = VornAutopilotDriver::installed();
    // Without an installed driver the race counts as not ended.
    return driver && driver->hasRaceEnded();
}

bool MainRoadAutopilot::isBackAtMainMenu() const
{
    engine::Director* director = engine::Director::shared();
    engine::Scene* scene = director->getRunningScene();
    // During a transition the menu does not count as reached, even if it is in the running scene.
    return scene && !director->isInTransition() && findOnRunningScene<VornMenu>(scene);
}

bool MainRoadAutopilot::isDone() const
{
    return raceEnded() && (!mainRoad_ || isBackAtMainMenu());
}

engine::MenuItem* MainRoadAutopilot::nextButton(engine::Scene* scene, bool afterRace)
{
    if (!scene) {
        return nullptr;
    }
    // Asked first, because a race held by this button does not go on until it is touched.
    if (engine::MenuItem* start = touchToStartButton(scene)) {
        return start;
    }
    if (VornMenu* menu = findOnRunningScene<VornMenu>(scene)) {
        // While the tutorial is up its button takes precedence; play is considered only once the
        // tutorial is gone.
        if (VornMenuTutorial* tutorial = menu->getTutorial()) {
            return tutorialButton(*tutorial);
        }
        // Null after the race, so that the road does not start another one.
        return afterRace ? nullptr : menu->getPlayButton();
    }
    if (WinnersVorn* results = findOnRunningScene<WinnersVorn>(scene)) {
        return resultsCloseButton(*results);
    }
    return nullptr;
}

bool MainRoadAutopilot::isPressable(engine::MenuItem* item)
{
    engine::Menu* menu = item ? dynamic_cast<engine::Menu*>(item->getParent()) : nullptr;
    // The item has to be a direct child of a menu that is enabled and running, with no hidden node
    // above it. A null button ends here as well.
    if (!menu || !menu->isEnabled() || !menu->isRunning() || !isShownWithAncestors(item)) {
        return false;
    }
    const MenuPlus* menuPlus = dynamic_cast<const MenuPlus*>(menu);
    // A click still pending in the menu holds back the next press.
    if (menuPlus && (menuPlus->getDisabled() || menuPlus->hasPendingClick())) {
        return false;
    }
    // Asks the menu which item it would give this touch to, so an item covered by another one of
    // the same menu is refused.
    return menu->itemForTouch(touchPointOf(item)) == item;
}

void MainRoadAutopilot::touchDown(engine::MenuItem* item)
{
    engine::Director* director = engine::Director::shared();
    const engine::Point window = director->convertToUI(touchPointOf(item));
    // The position is stored so that the release happens at the same spot, even if the button has
    // moved since.
    touchX_ = window.x;
    touchY_ = window.y;
    touching_ = true;
    director->handleTouchBegan(kTouchId, touchX_, touchY_);
}

void MainRoadAutopilot::touchUp()
{
    touching_ = false;
    engine::Director::shared()->handleTouchEnded(kTouchId, touchX_, touchY_);
}

void MainRoadAutopilot::noteScreen(engine::Director* director)
{
    // A transition hides the scene from this check, so the pause before the first press starts
    // only when the change is over.
    engine::Scene* scene = director->isInTransition() ? nullptr : director->getRunningScene();
    if (!scene || scene == screen_) {
        return;
    }
    screen_ = scene;
    // A player looks at a new screen a moment before pressing anything.
    sincePress_ = 0;
    engine::logAt(engine::LogPriority::Info, "autoplay", "screen %s at frame %lu",
                  host::DesktopReport::screenName(scene).c_str(), director->getTotalFrames());
}

void MainRoadAutopilot::update(float dt)
{
    // The release comes one update after the press, which leaves the game a frame with the finger
    // down. Nothing else happens in that update, and its time is not added to the pause.
    if (touching_) {
        touchUp();
        return;
    }
    sincePress_ += dt;
    engine::Director* director = engine::Director::shared();
    noteScreen(director);
    // The pause counts from the last press or from a new screen, whichever came later.
    if (sincePress_ < kPressInterval || director->isInTransition() || isDone()) {
        return;
    }
    // Off the main road only the race's touch to start is pressed here.
    engine::Scene* scene = director->getRunningScene();
    engine::MenuItem* button = mainRoad_ ? nextButton(scene, raceEnded()) : touchToStartButton(scene);
    if (!isPressable(button)) {
        return;
    }
    // Reset only for a real press: a button that cannot be pressed yet is tried again on the next
    // update without another full pause.
    sincePress_ = 0;
    ++presses_;
    engine::logAt(engine::LogPriority::Info, "autoplay", "press %d at frame %lu", presses_, director->getTotalFrames());
    touchDown(button);
}
