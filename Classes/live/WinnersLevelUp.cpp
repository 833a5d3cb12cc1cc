/*
 * Adds the level-up visuals to a screen node that the caller passes in: a medal popup for the
 * levels in kMedals, and a star with the level number that flies to a given point. No state is
 * kept here, so the popup's parts are found again through their tags, which showMedal sets and
 * hideMedal walks. Levels are matched exactly, and medalText doubles as the test for a medal. Both
 * flying nodes take their timing from flight(), which keeps them together.
 */
#include "Classes/live/WinnersLevelUp.h"

#include <algorithm>
#include <cstdio>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LobbyRacerCard.h"
#include "Classes/live/WinnersGlow.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseInOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "ba-24.fnt";
// The flight is drawn over the medal popup, whose menu stands at depth 4000: first the glow, then
// the star, then the number, so that the star can't cover it.
constexpr int kGlowDepth = 8000;
constexpr int kFlyingStarDepth = 9000;
constexpr int kFlyingLevelDepth = 10000;
constexpr int kShopBadgeLevels[] = {4, 6, 8, 11, 14, 17, 20, 25, 30, 35, 40, 45, 50, 100};

struct MedalLevel {
    int level;
    const char* text;
};
// Looked up by exact level, not by range: level 25 finds the silver text, level 26 finds nothing.
// A new entry makes showMedal open a popup at that level, drawn with a star unless medalSprite
// gets a case for it.
constexpr MedalLevel kMedals[] = {
    {25, "SILVER MEDAL (Level 25)\n\nYou are now more likely to be matched up with silver players."},
    {50, "GOLD MEDAL (Level 50)\n\nYou are now more likely to be matched up with gold players."},
    {100, "GREEN MEDAL (Level 100)\n\nYou are now more likely to be matched up with green players."},
    {200, "PURPLE MEDAL (Level 200)\n\nYou are now more likely to be matched up with purple players."},
    {500, "RED MEDAL (Level 500)\n\nYou are now more likely to be matched up with red players."},
    {1000, "BLACK MEDAL\n\nYou are elite."},
    {2000, "BLACK MEDAL\n\nYou are elite."},
    {3000, "BLACK MEDAL\n\nYou are elite."},
    {4000, "BLACK MEDAL\n\nYou are elite."},
};

float tabletScale() { return GameApplication::sharedApplication()->getTabletScale(); }

engine::Point windowCentre() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    return engine::Point(window.width / 2, window.height / 2);
}

// A button pulsing forever between two scales.
void pulse(engine::Node* node, float big) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, big), engine::ScaleTo::create(0.5f, 1))));
}

// Grows in, waits, flies to target while shrinking, then fades; then runs arrived.
engine::FiniteTimeAction* flight(engine::Point target, std::function<void()> arrived) {
    // After 0.75 s of fading in, the node rests at scale 2 for 2.5 s and then travels for 1 s, so
    // arrived runs 4.25 s after the start and before the final fade. A node that starts larger
    // than scale 2 shrinks into place.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::Spawn::create(engine::FadeIn::create(0.75f), engine::ScaleTo::create(0.75f, 2)),
        engine::DelayTime::create(2.5f),
        engine::Spawn::create(engine::EaseInOut::create(engine::MoveTo::create(1, target), 3),
                              engine::ScaleTo::create(1, 0.9f))};
    // An empty function adds no step; calling one would throw.
    if (arrived) {
        steps.push_back(engine::CallFunc::create(std::move(arrived)));
    }
    steps.push_back(engine::FadeOut::create(0.75f));
    return engine::Sequence::create(steps);
}

}  // namespace

bool WinnersLevelUp::isShopBadgeLevel(int level) {
    return std::find(std::begin(kShopBadgeLevels), std::end(kShopBadgeLevels), level) != std::end(kShopBadgeLevels);
}

std::string WinnersLevelUp::medalText(int level) {
    for (const MedalLevel& medal : kMedals) {
        if (medal.level == level) {
            return medal.text;
        }
    }
    return "";
}

engine::Node* WinnersLevelUp::medalSprite(int level) {
    // Silver and gold are whole picture files. The other levels use a star frame tinted by
    // setColorForLevel, blank below 1000 and black from there on.
    if (level == 25 || level == 50) {
        return engine::Sprite::create(level == 25 ? "silver.png" : "gold.png");
    }
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(level >= 1000 ? "blackstar.png" : "blankstar.png");
    if (star) {
        GameApplication::setColorForLevel(star, level);
        star->setScale(1.5f);
    }
    return star;
}

// A part whose picture or font can't be created is left out and the rest still appears. True means
// that the level has a medal, not that each part was built.
bool WinnersLevelUp::showMedal(engine::Node* screen, int level, engine::MenuItem::Callback close,
                               engine::MenuItem::Callback share) {
    const std::string text = medalText(level);
    if (!screen || text.empty()) {
        return false;
    }
    const engine::Point centre = windowCentre();
    const float s = tabletScale();
    if (engine::Sprite* backdrop = engine::Sprite::create("IAP_back.png")) {
        backdrop->setPosition(centre + engine::Point(0, 15 * s));
        screen->addChild(backdrop, kBackdropDepth, kBackdropTag);
    }
    if (engine::LabelBMFont* title = engine::LabelBMFont::create(kTitle, kFont)) {
        title->setPosition(centre + engine::Point(0, 130 * s));
        screen->addChild(title, kPopupDepth, kTitleTag);
    }
    if (engine::Node* medal = medalSprite(level)) {
        medal->setPosition(centre + engine::Point(0, 75 * s));
        screen->addChild(medal, kPopupDepth, kMedalTag);
    }
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, kFont, 250 * s, engine::TextAlignment::Center)) {
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        label->setPosition(centre + engine::Point(0, -50 * s));
        if (level >= 1000) {
            GameApplication::setColorForLevelText(label, level);
        }
        screen->addChild(label, kPopupDepth, kTextTag);
    }
    SoundMenuItem* closeItem = SoundMenuItem::itemFromNormalSpriteFrameName("closebutton.png", "closebutton.png",
                                                                            std::move(close));
    SoundMenuItem* shareItem = SoundMenuItem::itemFromNormalSpriteFrameName("share.png", "share.png", std::move(share));
    MenuPlus* menu = closeItem && shareItem ? MenuPlus::menuWithItems({closeItem, shareItem}) : nullptr;
    if (menu) {
        // Both places are offsets from the window centre, because the menu itself is put there.
        closeItem->setPosition(engine::Point(160 * s, 125 * s));
        shareItem->setPosition(engine::Point(140 * s, -100 * s));
        pulse(shareItem, 1.5f);
        menu->setPosition(centre);
        screen->addChild(menu, kPopupMenuDepth, kMenuTag);
    }
    return true;
}

void WinnersLevelUp::hideMedal(engine::Node* screen) {
    if (!screen) {
        return;
    }
    // Walks the tags 301 to 305, so a new popup part needs a tag inside this run or it stays on
    // the screen.
    for (int tag = kMenuTag; tag <= kTextTag; ++tag) {
        screen->removeChildByTag(tag, true);
    }
}

void WinnersLevelUp::flyLevel(engine::Node* screen, int level, engine::Point target, std::function<void()> arrived) {
    if (!screen) {
        return;
    }
    const engine::Point centre = windowCentre();
    char text[16];
    std::snprintf(text, sizeof text, "%d", GameApplication::getDisplayLevel(level));
    if (engine::Sprite* star = LobbyRacerCard::levelBadge(level)) {
        star->setPosition(centre + engine::Point(0, 10 * tabletScale()));
        // Starts unseen at scale 10; flight() fades it in while it shrinks to 2.
        star->setOpacity(0);
        star->setScale(10);
        screen->addChild(star, kFlyingStarDepth);
        star->runAction(flight(target, nullptr));
    }
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, kFont)) {
        label->setPosition(centre);
        label->setOpacity(0);
        label->setScale(10);
        screen->addChild(label, kFlyingLevelDepth);
        // Only the number carries the callback, so arrived runs once for the pair, and not at all
        // when the label can't be created.
        label->runAction(flight(target, std::move(arrived)));
    }
    WinnersGlow::addTo(screen, kGlowDepth, centre, 0.7f, 2, 0.75f, 1);
}

