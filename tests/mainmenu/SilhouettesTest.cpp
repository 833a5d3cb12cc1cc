/*
 * Covers the black shapes that fly behind the menu: the particle trail of a missile, the random
 * curve a node follows and the three cars that take off in turn. The trail is tested on a sprite
 * of its own, while curves and cars need a shown menu and are checked at chosen moments by
 * stepping the rig's clock.
 */
#include <gtest/gtest.h>

#include "Classes/menus/VornMenu.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "tests/mainmenu/MainMenuFixture.h"

namespace {

using testing_support::EngineTestRig;

class SilhouettesTest : public MainMenuFixture {};

TEST_F(SilhouettesTest, MissileTrailsAreEndlessAndBlackOnlyWhenAsked) {
    for (bool black : {false, true}) {
        SCOPED_TRACE(black);
        engine::Sprite* missile = engine::Sprite::createWithSpriteFrameName("missle.png");
        ASSERT_NE(missile, nullptr);
        engine::ParticleSystem* trail = VornMenu::attachedParticleToMissle(missile, black);
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(missile->getChildByTag(VornMenu::kMissleTrailTag), trail);
        EXPECT_EQ(trail->getDuration(), engine::ParticleSystem::kDurationInfinity);
        EXPECT_EQ(trail->getPositionType(), engine::ParticleSystem::PositionType::Grouped);
        const engine::Color4F opaqueBlack(0, 0, 0, 1);
        // Start and end colour must both be opaque black exactly when black was asked for; a trail
        // with only one of them black counts as coloured.
        EXPECT_EQ(trail->getStartColor() == opaqueBlack && trail->getEndColor() == opaqueBlack, black);
        if (black) {
            // Without zero variance the particles would vary at random around black and show
            // tints.
            EXPECT_EQ(trail->getStartColorVar(), engine::Color4F(0, 0, 0, 0));
            EXPECT_EQ(trail->getEndColorVar(), engine::Color4F(0, 0, 0, 0));
        }
    }
}

TEST_F(SilhouettesTest, RandomCurvesEndNearTheTopLeft) {
    VornMenu* menu = showMenu();
    // The curve is random, so several are tried. Each must end at x 0 with y above 220 and at most
    // 320, whatever way it took.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        engine::Node* flyer = engine::Node::create();
        flyer->setPosition(engine::Point(480, 0));
        menu->addChild(flyer);
        menu->runRandomCurve(flyer);
        rig->stepSeconds(1);
        EXPECT_NE(flyer->getPosition(), engine::Point(480, 0)) << "on its way";
        // 2.05 s in all, just past the end of the flight.
        rig->stepSeconds(1.05f);
        EXPECT_FLOAT_EQ(flyer->getPositionX(), 0);
        EXPECT_GT(flyer->getPositionY(), 320 - 100);
        EXPECT_LE(flyer->getPositionY(), 320);
        flyer->removeFromParent();
    }
}

TEST_F(SilhouettesTest, CarsFlyAndParkAgain) {
    VornMenu* menu = showMenu();
    std::vector<engine::Sprite*> cars;
    for (engine::Node* child : menu->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // The cars are recognised by depth -7 and black colour together. Another black sprite at
        // that depth would break the count of three, and the order of the children decides which
        // car is cars[0].
        if (sprite && sprite->getZOrder() == -7 && sprite->getColor() == engine::Color3B(0, 0, 0)) {
            cars.push_back(sprite);
        }
    }
    ASSERT_EQ(cars.size(), 3u);
    const engine::Point parked(480, 0);
    rig->stepSeconds(1.5f);
    EXPECT_NE(cars[0]->getPosition(), parked) << "the first car starts at once";
    EXPECT_FLOAT_EQ(cars[0]->getScale(), 0.35f);
    EXPECT_EQ(cars[2]->getPosition(), parked) << "the third waits 2 s";
    EXPECT_FLOAT_EQ(cars[2]->getScale(), 0.15f);
    // 2.6 s in all: the first car is back at its start, small again and turned to 70 degrees for
    // the next flight.
    rig->stepSeconds(1.1f);
    EXPECT_EQ(cars[0]->getPosition(), parked);
    EXPECT_FLOAT_EQ(cars[0]->getRotation(), 70);
    EXPECT_FLOAT_EQ(cars[0]->getScale(), 0.15f);
}

}  // namespace
