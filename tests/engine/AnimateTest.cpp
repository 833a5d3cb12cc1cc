/*
 * Plays frame animations on a sprite and checks which frame it shows at chosen moments. The
 * fixture loads two atlases into the shared frame cache and starts the sprite on "other.png", a
 * frame the animations do not use. Tests then build an animation from frame names, run it and
 * compare the sprite with the frame looked up by name.
 */
#include <gtest/gtest.h>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/engine/VisualFixtures.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::Animation;
using engine::SpriteFrameCache;

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The atlases must be loaded before the sprite is created, as it takes its first frame
        // from the cache by name.
        ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile(files.atlas()));
        ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile(files.otherAtlas()));
        scene = rig.show(engine::Scene::create());
        sprite = engine::Sprite::createWithSpriteFrameName("other.png");
        scene->addChild(sprite);
    }
    // The animation cache is shared by the whole process, so an entry such as "boost" would
    // otherwise outlast its test.
    void TearDown() override { engine::AnimationCache::shared()->purge(); }

    bool shows(const char* frame) const
    {
        return sprite->isFrameDisplayed(SpriteFrameCache::shared()->spriteFrameByName(frame));
    }

    testing_support::EngineTestRig rig;
    testing_support::VisualFixtures files;
    engine::Scene* scene = nullptr;
    engine::Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelay)
{
    Animation* animation = Animation::createWithSpriteFrameNames({"red.png", "green.png", "missing.png"}, 0.5f);
    ASSERT_EQ(animation->getFrames().size(), 2u);  // the missing name is skipped
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.0f);
    sprite->runAction(engine::Animate::create(animation));
    rig.step();
    EXPECT_TRUE(shows("red.png"));
    // At 0.5 s a frame, about 0.6 s falls inside the second frame.
    rig.stepSeconds(0.6f);
    EXPECT_TRUE(shows("green.png"));
    rig.stepSeconds(1);
    EXPECT_TRUE(shows("green.png"));  // ends on the last frame
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked)
{
    Animation* animation = Animation::createWithSpriteFrameNames({"red.png", "green.png"}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(engine::Animate::create(animation));
    rig.stepSeconds(0.1f);
    EXPECT_FALSE(shows("other.png"));
    rig.stepSeconds(0.5f);
    EXPECT_TRUE(shows("other.png"));
}

TEST_F(AnimateTest, LoopsForeverAndComesFromTheCache)
{
    engine::AnimationCache* cache = engine::AnimationCache::shared();
    cache->addAnimation(Animation::createWithSpriteFrameNames({"red.png", "green.png"}, 1), "boost");
    ASSERT_NE(cache->animationByName("boost"), nullptr);
    EXPECT_EQ(cache->animationByName("nope"), nullptr);
    EXPECT_TRUE(rig.logged("nope"));
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(cache->animationByName("boost"))));
    // A round lasts two seconds, so samples near 0.5, 1.5 and 2.5 s fall in mid-frame, away from
    // the changes; the last one lies in the second round.
    rig.stepSeconds(0.5f);
    EXPECT_TRUE(shows("red.png"));
    rig.stepSeconds(1);
    EXPECT_TRUE(shows("green.png"));
    rig.stepSeconds(1);
    EXPECT_TRUE(shows("red.png"));
    // An animation without frames has nothing to show, so no action is made from it.
    EXPECT_EQ(engine::Animate::create(Animation::create()), nullptr);
}

}  // namespace
