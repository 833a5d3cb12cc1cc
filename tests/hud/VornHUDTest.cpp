/*
 * Exercises the overlay from construction to teardown: registration with the application,
 * counters, titles, stock buttons, score, weather, confetti, timed messages, toasts and part
 * positions. The usual path is to set balances or race state, call buildHud, move time on with the
 * rig and read the nodes back through getters. Order matters, because several values are taken
 * when the overlay is built. The toast and position suites run once with a phone layout and once
 * with a tablet one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/hud/ConfettiParticles.h"
#include "Classes/hud/JoystickTouch.h"
#include "Classes/hud/StockWeaponButton.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/TempFolder.h"

namespace hud_test {
namespace {

using OverlayTest = HudFixture;

TEST_F(OverlayTest, RegistersItselfAndClearsTheRegistrationWhenDestroyed)
{
    buildHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(app->getHud(), hud);
    EXPECT_FALSE(app->getTutorialMode());
    EXPECT_EQ(race.joystick, hud->getJoystick());
    scene->removeChild(hud, true);
    // One frame is stepped before the check, so destruction may finish as late as that frame. The
    // hud pointer must not be used after the removal.
    rig.step();
    EXPECT_EQ(app->getHud(), nullptr);
}

TEST_F(OverlayTest, RefusesToBuildWithoutARace)
{
    EXPECT_EQ(VornHUD::VornHUDWithGameNode(nullptr), nullptr);
}

// The first four fields are put into the application before the build; the rest are what the
// overlay must then show.
struct CounterCase {
    int ranking;
    bool revenge;
    int coins;
    int cash;
    std::string level;
    float bar;
    std::string trophies;
    std::string coinText;
    std::string cashText;
};

class CounterTest : public HudFixture, public ::testing::WithParamInterface<CounterCase> {};

// The level is the shown ranking divided by 100 and the bar is the remainder as a fraction. A
// revenge race adds 25 first: 1234 becomes 1259, giving level 12, a bar of 0.59 and the text
// 1,259.
TEST_P(CounterTest, ShowsBalancesTrophiesLevelAndBar)
{
    const CounterCase& c = GetParam();
    // The balances go in before buildHud, because the coin label takes its value at build time and
    // does not follow later changes by itself.
    app->setRanking(c.ranking);
    app->setRevengeRace(c.revenge);
    app->setCoins(c.coins);
    app->setCash(c.cash);
    buildHud();
    EXPECT_EQ(hud->getLevelLabel()->getString(), c.level);
    ASSERT_NE(hud->getLevelBar(), nullptr);
    EXPECT_NEAR(hud->getLevelBar()->getScaleX(), c.bar, 1e-5);
    EXPECT_EQ(hud->getTrophyLabel()->getString(), c.trophies);
    EXPECT_EQ(hud->getCoinLabel()->getString(), c.coinText);
    EXPECT_EQ(hud->getCashLabel()->getString(), c.cashText);
}

// The rows cover the edges of the number format: 999 has no comma, 1,000 gets its first, and a
// minus sign stays in front of the grouped digits. A ranking of 0 gives an empty bar.
INSTANTIATE_TEST_SUITE_P(
    Balances, CounterTest,
    ::testing::Values(CounterCase{1234, false, 0, 0, "12", 0.34f, "1,234", "0", "0"},
                      CounterCase{1234, true, 999, 1000, "12", 0.59f, "1,259", "999", "1,000"},
                      CounterCase{99, false, 1234567, 12, "0", 0.99f, "99", "1,234,567", "12"},
                      CounterCase{0, false, -1500, 0, "0", 0, "0", "-1,500", "0"}));

TEST_F(OverlayTest, CoinCounterFollowsTheBalanceOnlyWhenTheTransitionEnds)
{
    app->setCoins(10);
    buildHud();
    app->setCoins(12345);
    // A frame passes with the new balance in place, which shows that the label is not refreshed by
    // the frame loop.
    rig.step();
    EXPECT_EQ(hud->getCoinLabel()->getString(), "10");
    // Called by hand to stand for the end of a scene transition, the point at which the label
    // catches up.
    hud->onEnterTransitionDidFinish();
    EXPECT_EQ(hud->getCoinLabel()->getString(), "12,345");
}

TEST_F(OverlayTest, WorldTitlesByLevel)
{
    // There are three levels to a world: level 9 is (9 - 1) / 3 = 2, the third world, and (9 - 1)
    // % 3 + 1 = 3. Levels past 12 stay in the last world while the number starts again at 1.
    const std::pair<int, const char*> titles[] = {{1, "Grassy Hills 1"}, {4, "Sandy Dunes 1"},
                                                  {9, "Icy Slopes 3"},   {12, "Ocean Beach 3"},
                                                  {13, "Ocean Beach 1"}, {14, "Ocean Beach 2"}};
    for (const auto& [level, title] : titles) {
        EXPECT_EQ(VornHUD::worldTitle(level), title) << level;
    }
}

TEST_F(OverlayTest, WorldTitleFadesAfterTwoAndAHalfSeconds)
{
    // Set before the build, which creates the title from it.
    race.level = 5;
    buildHud();
    engine::LabelBMFont* title = hud->getWorldTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Sandy Dunes 2");
    EXPECT_FLOAT_EQ(title->getScale(), 1.5f);
    rig.stepSeconds(2.4f);
    EXPECT_EQ(title->getOpacity(), 255);
    // This brings the total to 3.1 seconds, so the fade that starts at 2.5 must be over by then.
    // The label is left in the overlay, only transparent.
    rig.stepSeconds(0.7f);
    EXPECT_EQ(title->getOpacity(), 0);
    EXPECT_EQ(title->getParent(), hud);
}

TEST_F(OverlayTest, StockButtonsStartRedAndDisabledWhenEmpty)
{
    // One stock is empty and the other is not, so both looks are checked in a single build.
    app->setStingers(0);
    app->setSupers(2);
    buildHud();
    EXPECT_TRUE(hud->getStingerButton()->isRedLook());
    EXPECT_FALSE(hud->getStingerButton()->isEnabled());
    EXPECT_EQ(hud->getStingerButton()->getStockLabel()->getString(), "0");
    EXPECT_FALSE(hud->getSuperButton()->isRedLook());
    EXPECT_TRUE(hud->getSuperButton()->isEnabled());
    EXPECT_EQ(hud->getSuperButton()->getStockLabel()->getString(), "2");
}

TEST_F(OverlayTest, ScoreFromDistanceAndRewinds)
{
    buildHud();
    // Changed after the build, so getScore has to read the distance from the race when it is
    // called. The rewind check then keeps the same distance and expects 4050 more.
    race.vehicleX = 1401;
    EXPECT_EQ(hud->getScore(), 100);
    hud->setNumRewinds(1);
    EXPECT_EQ(hud->getScore(), 4150);
}

TEST_F(OverlayTest, WeatherIsReplacedAndAnUnknownKindOnlyRemovesIt)
{
    buildHud();
    hud->showParticle(4);
    engine::ParticleSystem* snow = hud->getWeather();
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->getParent(), hud);
    EXPECT_EQ(snow->getZOrder(), -5);
    // Holds the old weather so it can still be examined after the overlay drops it. Without this
    // its memory could be freed, and the new system might even get the same address and defeat the
    // comparison below.
    snow->retain();
    hud->showParticle(5);
    EXPECT_NE(hud->getWeather(), snow);
    EXPECT_EQ(snow->getParent(), nullptr);
    // Balances the retain above. The checks in between are EXPECT, not ASSERT, because an early
    // return would skip this release.
    snow->release();
    // Kind 6 has no weather, yet the call still takes away what kind 5 put up.
    hud->showParticle(6);
    EXPECT_EQ(hud->getWeather(), nullptr);
}

TEST_F(OverlayTest, ConfettiWaitsForTheFinishAndTakesTheLookAsked)
{
    buildHud();
    ConfettiParticles* left = hud->getConfetti(0);
    ConfettiParticles* right = hud->getConfetti(1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->getZOrder(), -100);
    EXPECT_FLOAT_EQ(left->getGravity().y, 90);
    // The right-hand emitter stands at the right edge of the 480-wide design.
    EXPECT_FLOAT_EQ(right->getPositionX(), 480);
    EXPECT_FALSE(left->isActive());
    hud->runConfetti(true);
    EXPECT_TRUE(left->isActive());
    EXPECT_TRUE(right->isActive());
    // Remembered before the second call, because the same emitter is given the other look and its
    // start size changes in place.
    const float coinSize = left->getStartSize();
    hud->runConfetti(false);
    EXPECT_LT(left->getStartSize(), coinSize);
}

TEST_F(OverlayTest, BuildsInertWithoutContent)
{
    testing_support::TempFolder empty;
    // Pointed at an empty folder before the build, so the overlay finds no art or fonts while it
    // creates its parts.
    engine::FileUtils::shared()->setResourceRoot(empty.path());
    buildHud();
    ASSERT_NE(hud, nullptr);
    hud->showParticle(0);
    EXPECT_EQ(hud->getWeather(), nullptr);
    hud->showPopMessage("x", 1);
    hud->showBlinkMessage("x", 1);
    hud->updateKill("A", "B", VornHUD::kWeaponMissile);
    hud->drawWeapon(0);
    hud->runConfetti(true);
    rig.stepSeconds(3);
    // State is kept even when nothing can be drawn: drawWeapon(0) still makes the missile the
    // current weapon.
    EXPECT_EQ(hud->getCurrentWeapon(), VornHUD::kWeaponMissile);
}

TEST_F(OverlayTest, BounceLeavesFullScreenButtonsAlone)
{
    buildHud();
    engine::Node* small = engine::Node::create();
    small->setContentSize(engine::Size(20, 20));
    engine::Node* screen = engine::Node::create();
    // As large as the 480 by 320 design, which is what makes bounceSprite leave it alone; the 20
    // by 20 node is bounced.
    screen->setContentSize(engine::Size(480, 320));
    hud->addChild(small);
    hud->addChild(screen);
    VornHUD::bounceSprite(small);
    VornHUD::bounceSprite(screen);
    // Early enough to catch the small node near its largest size. At 0.38 seconds in all it must
    // be back at exactly 1.
    rig.stepSeconds(0.08f);
    EXPECT_GT(small->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(screen->getScale(), 1);
    rig.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(small->getScale(), 1);
}

// Message timelines.

TEST_F(OverlayTest, PopMessageWithZeroDurationStaysInvisible)
{
    buildHud();
    hud->showPopMessage("Hello", 0);
    rig.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(hud->getPopLabel()->getScale(), 0);
    // The message text does not end up in the label when the duration is zero.
    EXPECT_EQ(hud->getPopLabel()->getString(), "0");
}

TEST_F(OverlayTest, PopMessageHeldForms)
{
    buildHud();
    // Negative durations select held messages instead of timed ones: -1 stays at opacity 150 and
    // -2 at full opacity.
    hud->showPopMessage("Dim", -1);
    rig.stepSeconds(1);
    EXPECT_FLOAT_EQ(hud->getPopLabel()->getScale(), 1);
    EXPECT_EQ(hud->getPopLabel()->getOpacity(), 150);
    // Shown on the same label without clearing it, so the opacity of 150 left by the first message
    // has to be raised to 255 again.
    hud->showPopMessage("Full", -2);
    rig.stepSeconds(1);
    EXPECT_FLOAT_EQ(hud->getPopLabel()->getScale(), 1);
    EXPECT_EQ(hud->getPopLabel()->getOpacity(), 255);
    EXPECT_EQ(hud->getPopLabel()->getString(), "Full");
}

TEST_F(OverlayTest, PopMessagesPopInStayAndPopOut)
{
    buildHud();
    // The two methods write to different labels but must keep the same timeline. With a duration
    // of 2 the samples fall in the pop-in at 0.1 seconds, in the hold at 1.1 and after the pop-out
    // at 2.4.
    for (engine::LabelBMFont* label : {hud->getPopLabel(), hud->getCenterLabel()}) {
        if (label == hud->getPopLabel()) {
            hud->showPopMessage("Race Finishing.. (watching)", 2);
        } else {
            hud->showPopMessageHigh("GO!", 2);
        }
        rig.stepSeconds(0.1f);
        EXPECT_GT(label->getScale(), 0.2f);
        EXPECT_LT(label->getScale(), 0.8f);
        rig.stepSeconds(1);
        EXPECT_FLOAT_EQ(label->getScale(), 1);
        rig.stepSeconds(1.3f);
        EXPECT_FLOAT_EQ(label->getScale(), 0);
    }
    // The first text is still there after the second message, because each label keeps its own
    // string once it has shrunk to nothing.
    EXPECT_EQ(hud->getPopLabel()->getString(), "Race Finishing.. (watching)");
    EXPECT_EQ(hud->getCenterLabel()->getString(), "GO!");
}

TEST_F(OverlayTest, BlinkMessageBlinksThreeTimesThenFades)
{
    buildHud();
    engine::LabelBMFont* label = hud->getCenterLabel();
    hud->showBlinkMessage("Double tap!", 1.5f);
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    // Three blinks make up to six changes between shown and hidden. They are sampled once after
    // each frame, and at least five must be seen.
    int shownChanges = 0;
    bool wasVisible = label->isVisible();
    for (int frame = 0; frame < 90; ++frame) {
        rig.step();
        if (label->isVisible() != wasVisible) {
            ++shownChanges;
            wasVisible = label->isVisible();
        }
    }
    EXPECT_GE(shownChanges, 5);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getOpacity(), 255);
    // The fade starts after the blinking, so the label is fully opaque above and gone within
    // another 0.6 seconds.
    rig.stepSeconds(0.6f);
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(OverlayTest, FadeMessageShrinksAndFadesTogether)
{
    buildHud();
    engine::LabelBMFont* label = hud->getCenterLabel();
    hud->showFadeMessage("3", 1);
    // The starting scale is set by the call itself, before a frame has run.
    EXPECT_FLOAT_EQ(label->getScale(), 2);
    EXPECT_EQ(label->getString(), "3");
    rig.stepSeconds(0.5f);
    // Halfway through, the scale should be near 1.5 and the opacity near 127. The bounds are loose
    // because a frame may land slightly to either side.
    EXPECT_GT(label->getScale(), 1.2f);
    EXPECT_LT(label->getScale(), 1.8f);
    EXPECT_GT(label->getOpacity(), 60);
    EXPECT_LT(label->getOpacity(), 200);
    rig.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    EXPECT_EQ(label->getOpacity(), 0);
}

// Toasts at phone and tablet layouts.

struct ToastCase {
    std::string name;
    engine::Size design;
    engine::Point ratio;
    float scale;
};

class ToastTest : public HudFixture, public ::testing::WithParamInterface<ToastCase> {
protected:
    // GetParam is a static function in GoogleTest and the parameter is set before the fixture is
    // constructed, so it can already be used to initialise the base class. The layout is in place
    // before the test body runs.
    ToastTest() : HudFixture(GetParam().design) { useLayout(GetParam().ratio, GetParam().scale); }
};

TEST_P(ToastTest, SlidesInStaysSevenSecondsAndSlidesOut)
{
    const ToastCase& c = GetParam();
    engine::Scene* screen = engine::Scene::create();
    rig.show(screen);
    VornHUD::showAchievementOrOnline(screen, "Kim is ONLINE", true, 2);
    EXPECT_EQ(played("whip.wav"), 1);
    auto bars = testing_support::EngineTestRig::findAll<engine::LayerColor>(screen);
    auto labels = testing_support::EngineTestRig::findAll<engine::LabelBMFont>(screen);
    auto icons = testing_support::EngineTestRig::findAll<engine::Sprite>(screen);
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(icons.size(), 1u);
    // The bar starts above the screen: 330 on the 320-high phone, and 330 * 2.4 = 792 on the
    // 768-high tablet. It slides down to 280, which is 672 on the tablet.
    EXPECT_FLOAT_EQ(bars[0]->getPositionY(), 330 * c.ratio.y);
    EXPECT_EQ(bars[0]->getOpacity(), 175);
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 1.5f);

    rig.stepSeconds(0.3f);
    EXPECT_NEAR(bars[0]->getPositionY(), 280 * c.ratio.y, 1e-3);
    EXPECT_NEAR(labels[0]->getPositionY(), c.design.height - 20 * c.scale, 1e-3);
    EXPECT_NEAR(icons[0]->getPositionX(), 30 * c.ratio.x, 1e-3);
    // At 7.2 seconds the toast must still be in place; 0.4 seconds later it must be back outside.
    rig.stepSeconds(6.9f);
    EXPECT_NEAR(bars[0]->getPositionY(), 280 * c.ratio.y, 1e-3);
    rig.stepSeconds(0.4f);
    EXPECT_NEAR(bars[0]->getPositionY(), 330 * c.ratio.y, 1e-3);
    EXPECT_NEAR(labels[0]->getPositionY(), c.design.height + 20 * c.scale, 1e-3);
    // The parts stay children of the screen after sliding out, so the pointers collected at the
    // start can still be read here.
    EXPECT_EQ(labels[0]->getParent(), screen);
}

TEST_P(ToastTest, TwoToastsStackAndPlayerTextIsShownAsData)
{
    engine::Scene* screen = engine::Scene::create();
    rig.show(screen);
    VornHUD::showAchievementOrOnline(screen, "%s%n\tis ONLINE", false, 0);
    // The second toast arrives while the first is still up, so both must exist side by side.
    rig.stepSeconds(0.1f);
    VornHUD::showAchievementOrOnline(screen, "Second", true, 99);
    auto labels = testing_support::EngineTestRig::findAll<engine::LabelBMFont>(screen);
    ASSERT_EQ(labels.size(), 2u);
    // The tab becomes one space and the percent sequences stay as they were typed.
    EXPECT_EQ(labels[0]->getString(), "%s%n is ONLINE");
    EXPECT_EQ(testing_support::EngineTestRig::findAll<engine::LayerColor>(screen).size(), 2u);
    // Skin 99 has no head picture: its icon stays an empty sprite.
    auto icons = testing_support::EngineTestRig::findAll<engine::Sprite>(screen);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FLOAT_EQ(icons[1]->getContentSize().width, 0);
}

// The float divisors matter: 1024 / 480 in integers would give 2 instead of about 2.13. The art
// scale of 2 is separate from both ratios, so mixing them up fails on the tablet case.
INSTANTIATE_TEST_SUITE_P(Layouts, ToastTest,
                         ::testing::Values(ToastCase{"phone", engine::Size(480, 320), engine::Point(1, 1), 1},
                                           ToastCase{"tablet", engine::Size(1024, 768),
                                                     engine::Point(1024 / 480.0f, 768 / 320.0f), 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hud_test

namespace hud_test {
namespace {

struct LayoutCase {
    std::string name;
    engine::Size design;
    engine::Point ratio;
    float scale;
};

class LayoutTest : public HudFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    LayoutTest() : HudFixture(GetParam().design) { useLayout(GetParam().ratio, GetParam().scale); }
};

// Separates the two factors a layout uses: the ratio r stretches distances across the screen,
// while the scale s sizes offsets that go with the art. On the phone both are 1, so it is the
// tablet case that tells them apart.
TEST_P(LayoutTest, PartsSitWhereTheLayoutPutsThem)
{
    const LayoutCase& c = GetParam();
    const float s = c.scale;
    const engine::Point r = c.ratio;
    const float w = c.design.width;
    const float h = c.design.height;
    buildHud();
    EXPECT_FLOAT_EQ(hud->getStingerButton()->getPositionX(), -10 * s);
    EXPECT_FLOAT_EQ(hud->getStingerButton()->getPositionY(), 100 * s);
    EXPECT_FLOAT_EQ(hud->getSuperButton()->getPositionY(), 180 * s);
    for (unsigned row = 0; row < VornHUD::kKillFeedRows; ++row) {
        EXPECT_FLOAT_EQ(hud->getKillRow(row)->getPositionX(), w - 5 * r.x);
        // Rows go down in steps of 28: row 1 is at 320 - 93 = 227 on the phone and at 768 - 186 =
        // 582 on the tablet.
        EXPECT_FLOAT_EQ(hud->getKillRow(row)->getPositionY(), h - (65 + 28 * row) * s) << row;
    }
    EXPECT_FLOAT_EQ(hud->getPopLabel()->getPositionY(), 50 * r.y);
    EXPECT_FLOAT_EQ(hud->getCenterLabel()->getPositionY(), h / 2);
    EXPECT_FLOAT_EQ(hud->getCoinLabel()->getPositionX(), 70 * r.x + 50 * s);
    EXPECT_FLOAT_EQ(hud->getCashLabel()->getPositionX(), w / 2 + 50 * s);
    // On the tablet this is 1024 - 149.33 + 80, or about 954.67: the group moves with the ratio
    // and the offset inside it with the scale.
    EXPECT_FLOAT_EQ(hud->getTrophyLabel()->getPositionX(), w - 70 * r.x + 40 * s);
    EXPECT_FLOAT_EQ(hud->getLevelLabel()->getPositionX(), w - 70 * r.x - 44 * s);
    EXPECT_FLOAT_EQ(hud->getLevelLabel()->getPositionY(), h - 20.5f * r.y);
    ASSERT_NE(hud->getPauseButtonMenu(), nullptr);
    EXPECT_FLOAT_EQ(hud->getPauseButtonMenu()->getPositionX(), 20 * r.x);
    EXPECT_FLOAT_EQ(hud->getPauseButtonMenu()->getPositionY(), h - 45 * r.y);
    EXPECT_FLOAT_EQ(hud->getWorldTitleLabel()->getPositionY(), 0.75f * h);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{"phone", engine::Size(480, 320), engine::Point(1, 1), 1},
                                           LayoutCase{"tablet", engine::Size(1024, 768),
                                                      engine::Point(1024 / 480.0f, 768 / 320.0f), 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hud_test
