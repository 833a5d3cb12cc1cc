/*
 * Builds the row of coin, cash and trophy panels from the game's current totals and returns the
 * labels and the level bar for the caller to keep. Panel positions follow the window size and the
 * tablet ratio, while offsets inside a panel follow the tablet scale. A label or bar that could
 * not be made stays null in the result.
 */
#include "Classes/live/LiveTopBar.h"

#include <algorithm>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/app/NumberText.h"
#include "Classes/live/WinnersRewards.h"
#include "Classes/race/GameNode.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "ba-24.fnt";

}  // namespace

LiveTopBar::Parts LiveTopBar::build(engine::Node& parent, const GameApplication& game, int labelDepth) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point ratio = game.getTabletRatio();
    const float s = game.getTabletScale();
    const float top = window.height - 17 * ratio.y;
    const float labelY = window.height - 20.5f * ratio.y;
    const float coinX = 70 * ratio.x;
    const float trophyX = window.width - 70 * ratio.x;
    // The two star panels share one position, and the depths 5 and 2 put starback.png above its
    // tint. Only starback.png carries the level bar.
    const struct {
        const char* frame;
        float x;
        int z;
        bool holdsLevelBar;
    } panels[] = {{"coinback.png", coinX, 2, false}, {"cashback.png", window.width / 2, 2, false},
                  {"starback.png", trophyX, 5, true}, {"starbacktint.png", trophyX, 2, false}};
    Parts parts;
    for (const auto& panel : panels) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(panel.frame)) {
            sprite->setPosition(engine::Point(panel.x, top));
            parent.addChild(sprite, panel.z);
            if (panel.holdsLevelBar) {
                parts.levelBar = addLevelBar(*sprite, game);
            }
        }
    }
    auto label = [&parent, labelDepth](const std::string& text, engine::Point anchor, engine::Point at) {
        engine::LabelBMFont* made = engine::LabelBMFont::create(text, kFont);
        if (made) {
            made->setAnchorPoint(anchor);
            made->setPosition(at);
            parent.addChild(made, labelDepth);
        }
        return made;
    };
    const int ranking = game.getRanking();
    // Anchored at its right edge, so a longer amount grows to the left and its last digit stays in
    // place. The trophy and cash labels do the same; the level is centred.
    parts.coins = label(GameNode::format_commas(game.getCoins()), {1, 0.5f}, {coinX + 50 * s, labelY});
    parts.level = label(NumberText::decimal(WinnersRewards::levelFor(ranking)), {0.5f, 0.5f}, {trophyX - 44 * s, labelY});
    parts.trophies = label(NumberText::decimal(ranking), {1, 0.5f}, {trophyX + 40 * s, labelY});
    parts.cash = label(GameNode::format_commas(game.getCash()), {1, 0.5f}, {window.width / 2 + 50 * s, labelY});
    return parts;
}

float LiveTopBar::levelProgress(int trophies) {
    // A negative total counts as 0. The remainder is the progress inside the current level, so a
    // total of exactly kLevelSize starts again at 0. The cast comes before the division, which
    // would otherwise drop the fraction.
    return static_cast<float>(std::max(0, trophies) % WinnersRewards::kLevelSize) / WinnersRewards::kLevelSize;
}

engine::Sprite* LiveTopBar::addLevelBar(engine::Sprite& starBack, const GameApplication& game) {
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("levelprog.png");
    if (!bar) {
        return nullptr;
    }
    const float s = game.getTabletScale();
    const engine::Size size = bar->getContentSize();
    // Scaling works from the anchor, so the right edge stays fixed and the bar widens to the left
    // as trophies are won.
    bar->setAnchorPoint(engine::Point(1, 0.5f));
    bar->setScaleX(levelProgress(game.getRanking()));
    bar->setPosition(engine::Point(size.width + 3 * s, size.height / 2 + 8 * s));
    starBack.addChild(bar, -1);
    return bar;
}
