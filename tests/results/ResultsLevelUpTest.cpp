/*
 * Checks what a level-up does on the results screen: the medal popup, the shop badge, the number
 * flying to the top bar, the medal share and the growing level bar. A level spans 100 ranking
 * points and a first place adds 25, so the starting ranking given to a test decides which level is
 * reached. The tests then step time to just before and just after each moment of the presentation.
 * The level tables are checked first, without a screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/StorePage.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersLevelUp.h"
#include "Classes/live/WinnersVorn.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "tests/results/ResultsFixture.h"

namespace {

TEST(WinnersLevelUpTables, ShopBadgeAndMedalLevels) {
    for (int level : {4, 6, 8, 11, 14, 17, 20, 25, 30, 35, 40, 45, 50, 100}) {
        EXPECT_TRUE(WinnersLevelUp::isShopBadgeLevel(level)) << level;
    }
    // Medals and badges are separate tables: 200 and 1000 have a medal text but do not light the
    // shop.
    for (int level : {0, 1, 5, 26, 99, 200, 1000}) {
        EXPECT_FALSE(WinnersLevelUp::isShopBadgeLevel(level)) << level;
    }
    const struct {
        int level;
        const char* starts;
    } medals[] = {{25, "SILVER MEDAL (Level 25)"}, {50, "GOLD MEDAL (Level 50)"}, {100, "GREEN MEDAL"},
                  {200, "PURPLE MEDAL"},           {500, "RED MEDAL"},            {1000, "BLACK MEDAL"},
                  {4000, "BLACK MEDAL"}};
    for (const auto& medal : medals) {
        // A result of 0 from rfind with start position 0 means that the text begins with the given
        // words; the rest of the text is left open.
        EXPECT_EQ(WinnersLevelUp::medalText(medal.level).rfind(medal.starts, 0), 0u) << medal.level;
    }
    // Being a round number above 1000 is not enough: 1500 and 5000 have no medal.
    for (int level : {0, 24, 26, 101, 999, 1500, 5000}) {
        EXPECT_FALSE(WinnersLevelUp::hasMedal(level)) << level;
    }
}

// The level-up shows 4.75 s after a first place opens the screen (coins at
// 2.75 s, trophies a second later, the level a second after that).
class ResultsLevelUp : public ResultsFixture {
protected:
    static constexpr float kLevelUpAt = 4.75f;
    // Adds up to 4.25 s, after which the flying number must have come to rest on the top bar.
    static constexpr float kFlight = 0.75f + 2.5f + 1;

    // Everything is set before the screen opens, because the screen knows from the start whether a
    // level-up is due. The -1 makes sure that a level read later was written by this screen.
    WinnersVorn* winWith(int ranking) {
        roomWithMyPlace(1);
        app().setCashForWin(0);
        app().setRanking(ranking);
        app().setNewLevelUp(-1);
        return showResults();
    }
    engine::Node* popupPart(WinnersVorn* screen, int tag) const { return screen->getChildByTag(tag); }
};

// 2490 plus 25 is 2515, which crosses 2500 into level 25, a level that has both a medal and a shop
// badge.
TEST_F(ResultsLevelUp, CrossingIntoTwentyFiveOpensTheSilverMedalAndLightsTheShop) {
    WinnersVorn* screen = winWith(2490);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isLevelUp());
    rig->stepSeconds(kLevelUpAt - 0.1f);
    EXPECT_EQ(popupPart(screen, WinnersLevelUp::kMenuTag), nullptr);
    EXPECT_FALSE(screen->shopBadge()->isVisible());
    // From 4.65 s to 5.05 s, across the moment at which the level-up shows.
    rig->stepSeconds(0.4f);
    EXPECT_EQ(app().getNewLevelUp(), 25);
    // Relies on the tags of the popup's parts being consecutive, from the menu to the text. A part
    // with a tag outside that range would be missed here and in the check after closing.
    for (int tag = WinnersLevelUp::kMenuTag; tag <= WinnersLevelUp::kTextTag; ++tag) {
        EXPECT_NE(popupPart(screen, tag), nullptr) << tag;
    }
    auto* text = dynamic_cast<engine::LabelBMFont*>(popupPart(screen, WinnersLevelUp::kTextTag));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), WinnersLevelUp::medalText(25));
    EXPECT_EQ(screen->dimLayer()->getOpacity(), WinnersVorn::kDimOpacity);
    EXPECT_TRUE(screen->shopBadge()->isVisible());

    screen->hideLevelUp(nullptr);
    for (int tag = WinnersLevelUp::kMenuTag; tag <= WinnersLevelUp::kTextTag; ++tag) {
        EXPECT_EQ(popupPart(screen, tag), nullptr) << tag;
    }
    EXPECT_EQ(screen->dimLayer()->getOpacity(), 0);
}

// 2590 plus 25 is 2615, so level 26 is reached, which has neither medal nor badge: no popup, no
// dimming, just the number.
TEST_F(ResultsLevelUp, CrossingIntoTwentySixOnlyFliesTheNumberToTheTopBar) {
    WinnersVorn* screen = winWith(2590);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isLevelUp());
    rig->stepSeconds(kLevelUpAt + 0.3f);
    EXPECT_EQ(app().getNewLevelUp(), 26);
    EXPECT_EQ(popupPart(screen, WinnersLevelUp::kMenuTag), nullptr);
    EXPECT_EQ(screen->dimLayer()->getOpacity(), 0);
    EXPECT_FALSE(screen->shopBadge()->isVisible());

    engine::LabelBMFont* flying = nullptr;
    // The top bar may already show the same text, so its label is excluded by pointer and not by
    // string.
    for (auto* label : testing_support::EngineTestRig::findAll<engine::LabelBMFont>(screen)) {
        if (label->getString() == "26" && label != screen->levelLabel()) {
            flying = label;
        }
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_GT(flying->getScaleX(), 1.0f);
    rig->stepSeconds(kFlight);
    // Compares the raw positions exactly, so both labels have to use the same coordinates and the
    // flight has to end precisely on its target.
    EXPECT_EQ(flying->getPosition(), screen->levelLabel()->getPosition());
    EXPECT_EQ(screen->levelLabel()->getString(), "26");
}

TEST_F(ResultsLevelUp, MedalShareSendsTheMedalTextWithoutTheBonus) {
    WinnersVorn* screen = winWith(4990);
    ASSERT_NE(screen, nullptr);
    rig->stepSeconds(kLevelUpAt + 0.3f);
    auto* medal = dynamic_cast<engine::Sprite*>(popupPart(screen, WinnersLevelUp::kMedalTag));
    ASSERT_NE(medal, nullptr);
    // The bonus is armed on purpose. Without that, unchanged cash would not show that sharing a
    // medal leaves the bonus alone.
    app().setShareBonuses(1);
    const int cash = app().getCash();
    // Earlier platform calls are dropped, so that the share must be the single call counted below.
    platform.calls.clear();
    screen->sharePopup(nullptr);
    rig->stepSeconds(2);
    ASSERT_EQ(platform.calls.size(), 1u);
    EXPECT_EQ(platform.calls.front(),
              std::string("share(") + WinnersVorn::kMedalShare + StorePage::kDefaultAddress + ")");
    EXPECT_EQ(app().getCash(), cash);
}

// The bar shows the last two digits of the ranking as a fraction. 2490 starts at 0.9 and ends, as
// 2515, at 0.15 of the next level; 740 becomes 745 with the 5 points of a third place, and 1210
// becomes 1225 with the 15 of a second.
TEST_F(ResultsLevelUp, LevelBarGrowsFromTheOldToTheNewProgressAfterTheLastIcon) {
    const struct {
        int place;
        int cashForWin;
        int ranking;
        float before, after;
        float lastIconAt;
    } cases[] = {
        {1, 0, 2490, 0.9f, 0.15f, 1.5f + 2.25f},
        {3, 0, 740, 0.4f, 0.45f, 2.25f},
        {2, 5, 1210, 0.1f, 0.25f, 3.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranking);
        live().clearLivePlayers();
        roomWithMyPlace(c.place);
        app().setCashForWin(c.cashForWin);
        app().setRanking(c.ranking);
        WinnersVorn* screen = showResults();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->levelBar(), nullptr);
        EXPECT_FLOAT_EQ(screen->levelBar()->getScaleX(), c.before);
        // Just before the last icon the bar must still show the old progress. It is read again 1.6
        // s after that icon, with a small tolerance because the scale is reached by an animation.
        rig->stepSeconds(c.lastIconAt - 0.1f);
        EXPECT_FLOAT_EQ(screen->levelBar()->getScaleX(), c.before);
        rig->stepSeconds(1.7f);
        EXPECT_NEAR(screen->levelBar()->getScaleX(), c.after, 1e-4);
    }
}

}  // namespace
