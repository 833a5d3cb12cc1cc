/*
 * Measures where the friends screen puts its parts, once per design size, by comparing node
 * positions with formulas built from the fixture's scale helpers. Each test opens the screen and
 * answers its friend list before measuring, because the carousel and the rows exist only after
 * that answer.
 */
#include <gtest/gtest.h>

#include "Classes/live/FriendRow.h"
#include "Classes/live/VornMatch.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "tests/friends/FriendsScreenFixture.h"
#include "tests/support/LayoutAtDesignSize.h"

namespace {

using engine::Point;

// The friends screen laid out at each design size.
using FriendsLayout = testing_support::LayoutAtDesignSize<FriendsScreenFixture>;

TEST_P(FriendsLayout, BackgroundButtonsAndCountersSitAtTheirPlaces) {
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    answerWithBobAndCy(screen);
    engine::Node* background = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        // The background is recognised by its z-order of -10, so another direct child at that
        // depth would be measured in its place.
        if (child->getZOrder() == -10) background = child;
    }
    ASSERT_NE(background, nullptr);
    expectNear(background->getPosition(), Point(W() / 2, H() / 2), "background");
    EXPECT_FLOAT_EQ(background->getScaleX(), 2 * rx() / TS());
    EXPECT_FLOAT_EQ(background->getScaleY(), 2 * ry() / TS());

    const struct {
        const char* what;
        const engine::Node* node;
        Point at;
    } places[] = {
        {"close", screen->getCloseButton(), {W() - 30 * TS(), H() - 55 * TS()}},
        {"login", screen->getLoginButton(), {W() - 10 * TS(), 10 * TS()}},
        {"spinner", screen->getSpinner(), {210 * rx(), H() / 2}},
        {"race menu", screen->getRaceMenu(), {425 * rx(), H() / 2}},
        {"carousel", screen->getCarousel(), {145 * rx(), 200 * ry()}},
        {"coins", screen->getCoinLabel(), {70 * rx() + 50 * TS(), H() - 20.5f * ry()}},
        {"Bucks", screen->getCashLabel(), {W() / 2 + 50 * TS(), H() - 20.5f * ry()}},
    };
    for (const auto& place : places) {
        ASSERT_NE(place.node, nullptr) << place.what;
        expectNear(place.node->getPosition(), place.at, place.what);
    }
    // With this anchor the login button's position is its bottom right corner, so the margins
    // above count from that corner.
    EXPECT_EQ(screen->getLoginButton()->getAnchorPoint(), Point(1, 0));
}

TEST_P(FriendsLayout, RowsPlaceTheirNameAndActionButtonByTheUIScale) {
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    answerWithBobAndCy(screen);
    // Header, Bob, Cy and the invite row; the loop starts at 1 to pass over the header.
    ASSERT_EQ(screen->getItems().size(), 4u);
    for (size_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        SoundMenuItem* row = screen->getItems()[k];
        const engine::Size size = row->getContentSize();
        engine::Node* actions = row->getChildByTag(FriendRow::kActionMenuTag);
        ASSERT_NE(actions, nullptr);
        expectNear(actions->getPosition(), Point(size.width - 50 * TS(), size.height - 12 * TS()), "action button");
        engine::LabelBMFont* label = nullptr;
        // Only direct children are searched and the last label wins. A label added straight to the
        // row after the name would be measured instead.
        for (engine::Node* child : row->getChildren()) {
            if (auto* text = dynamic_cast<engine::LabelBMFont*>(child)) label = text;
        }
        ASSERT_NE(label, nullptr);
        expectNear(label->getPosition(), Point(40 * TS(), size.height / 2), "name");
    }
}

// Every test of the suite runs once for each size in the list, with the size as part of its name.
INSTANTIATE_TEST_SUITE_P(DesignSizes, FriendsLayout, ::testing::ValuesIn(testing_support::layoutDesignSizes()),
                         testing_support::DesignSizeName());

}  // namespace
