/*
 * Checks where the results screen places its podium rows, buttons, counters and chat parts,
 * running every test once per design size. The expected points are computed here from the
 * fixture's window size, per-axis ratios and UI scale, and compared with the positions of the live
 * nodes. The friends button is also followed through time, from its parked place into view and
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/app/GameApplication.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/LayoutAtDesignSize.h"

namespace {

using engine::Point;

// The results screen laid out at each design size; the expected places are
// worked out from the window size, TabletRatio and TabletScale.
using ResultsLayout = testing_support::LayoutAtDesignSize<ResultsFixture>;

// The other tests compute their expected places from the fixture's TS, rx and ry. This one ties
// those numbers to the app's own, so if it fails, look here before trusting a failure in the
// others.
TEST_P(ResultsLayout, TheDesignSizeSetsTheUIScale) {
    roomWithMyPlace(1);
    ASSERT_NE(showResults(), nullptr);
    EXPECT_FLOAT_EQ(app().getTabletScale(), TS());
    EXPECT_FLOAT_EQ(app().getTabletRatio().x, rx());
    EXPECT_FLOAT_EQ(app().getTabletRatio().y, ry());
}

TEST_P(ResultsLayout, PodiumRowsStandOnTheBackgroundPicture) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    // The background covers the window: scaled per axis on phones, by the
    // larger ratio over TabletScale on tablets; the rows use its scale x TS.
    const float background = TS() > 1 ? std::max(rx(), ry()) / TS() : rx();
    // On tablets the factor TS cancels the division above, leaving the larger ratio: with ratios 2
    // and 2.4 and a TS of 2 the background scale is 1.2 and s is 2.4. The same s is used for x and
    // y, also on phones, where the picture itself is scaled per axis.
    const float s = background * TS();
    const Point places[] = {{175, 155}, {60, 100}, {280, 95}, {370, 150}};
    // Rows are numbered from 1, the table from 0.
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_NE(screen->podiumRow(row), nullptr);
        expectNear(screen->podiumRow(row)->getPosition(), Point(places[row - 1].x * s, places[row - 1].y * s), "row");
    }
}

TEST_P(ResultsLayout, ButtonsAndCountersSitAtTheirPlaces) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->mainMenu(), nullptr);
    const auto& menu = screen->mainMenu()->getChildren();
    // Close and share are reached by index below, so the order of the children matters as well as
    // their number.
    ASSERT_EQ(menu.size(), 6u) << "close, restart, shop, add Bucks, add coins, share";
    // Centre of the coin counter. Its label and its plus button are set off from here by 50 and 65
    // times TS, so the gap between them grows with the UI scale and not with the window width.
    const float coinBack = 70 * rx();
    const struct {
        const char* what;
        const engine::Node* node;
        Point at;
    } places[] = {
        {"close", menu[0], {W() - 30 * TS(), H() - 55 * TS()}},
        {"restart", screen->restartItem(), {W() - 35 * TS(), 95 * TS()}},
        {"shop", screen->shopItem(), {W() - 35 * TS(), 30 * TS()}},
        {"add Bucks", screen->addCashItem(), {W() / 2 + 65 * TS(), H() - 17 * ry()}},
        {"add coins", screen->addCoinsItem(), {coinBack + 65 * TS(), H() - 17 * ry()}},
        {"share", menu[5], {W() - 30 * TS(), H() - 90 * TS()}},
        {"coins", screen->coinLabel(), {coinBack + 50 * TS(), H() - 20.5f * ry()}},
        {"Bucks", screen->cashLabel(), {W() / 2 + 50 * TS(), H() - 20.5f * ry()}},
        {"level", screen->levelLabel(), {W() - 70 * rx() - 44 * TS(), H() - 20.5f * ry()}},
        {"trophies", screen->trophyLabel(), {W() - 70 * rx() + 40 * TS(), H() - 20.5f * ry()}},
        {"friends, parked above the top", screen->friendsButton(), {W() - 30 * rx(), H() + 30 * TS()}},
        {"chat, off screen", screen->chatButton(), {-25 * TS(), H() - 25 * TS()}},
        {"chat panel, folded", screen->chatPanel(), {-W() / 2, -4 * H()}},
    };
    for (const auto& place : places) {
        ASSERT_NE(place.node, nullptr) << place.what;
        expectNear(place.node->getPosition(), place.at, place.what);
    }
    // Positions are relative to the parent, so the parents are checked too. The badge belongs to
    // the shop button and moves along with it.
    EXPECT_EQ(screen->shopItem()->getParent(), screen->mainMenu());
    EXPECT_EQ(screen->shopBadge()->getParent(), screen->shopItem());
}

// A friend coming online reaches the results screen through the game's routes.
TEST_P(ResultsLayout, FriendsButtonSlidesInForSevenSecondsAndBack) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    SoundMenuItem* button = screen->friendsButton();
    ASSERT_NE(button, nullptr);
    const Point parked(W() - 30 * rx(), H() + 30 * TS());
    const Point shown(W() - 30 * rx(), H() - 20 * TS());
    GameFacadeRoutes::shared()->showFriendButton(FacadeRoutes::Screen::Winners);
    // The first step ends 0.05 s after the button has arrived. The next one ends 0.15 s before the
    // stay is over, and the last 0.35 s after it, by which time the button must be parked again.
    rig->stepSeconds(WinnersVorn::kFriendButtonMove + 0.05f);
    expectNear(button->getPosition(), shown, "in");
    rig->stepSeconds(WinnersVorn::kFriendButtonStay - 0.2f);
    expectNear(button->getPosition(), shown, "staying");
    rig->stepSeconds(0.5f);
    expectNear(button->getPosition(), parked, "back");
}

// A size added to the shared list is covered here without further changes.
INSTANTIATE_TEST_SUITE_P(DesignSizes, ResultsLayout, ::testing::ValuesIn(testing_support::layoutDesignSizes()),
                         testing_support::DesignSizeName());

}  // namespace
