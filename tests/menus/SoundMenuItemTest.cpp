/*
 * Runs menu items in a live menu and checks their press animation, tap sound, images, hit area and
 * clipping. The animation tests press an item through selected() and step the rig, taking one
 * scale sample a frame, which is why their checks allow small tolerances. The sounds and
 * activations come back through what the fixture records. The clipping test draws nothing: it
 * visits the items with a renderer that only notes the scissor calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/menus/LevelMenuItem.h"
#include "Classes/menus/MaskedMenuItem.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "tests/menus/MenuFixture.h"

namespace {

using engine::Point;

class SoundMenuItemTest : public MenuFixture {
protected:
    // An item from two atlas frames in a running menu.
    SoundMenuItem* addItem(const std::string& name = "resume") {
        SoundMenuItem* item = SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", recorder(name));
        scene->addChild(engine::Menu::create({item}));
        rig.step();
        return item;
    }

    // The item's scale after every frame of a press, for one second.
    std::vector<float> pressScales(engine::MenuItem* item) {
        std::vector<float> scales;
        item->selected();
        for (int frame = 0; frame < 60; ++frame) {
            rig.step();
            scales.push_back(item->getScale());
        }
        return scales;
    }

    // Counts local maxima above 1.01, so jitter around the resting scale is ignored. The rise must
    // be strict but the far side may be level, which counts a plateau once: 1, 1.5, 1.5, 1 gives
    // one peak, at the first 1.5. Writing i + 1 < size() rather than size() - 1 keeps an empty
    // vector from wrapping round.
    static int peaks(const std::vector<float>& scales) {
        int count = 0;
        for (size_t i = 1; i + 1 < scales.size(); ++i) {
            if (scales[i] > scales[i - 1] && scales[i] >= scales[i + 1] && scales[i] > 1.01f) {
                ++count;
            }
        }
        return count;
    }

    // Starts from 0, so an empty list gives 0 and negative scales would not show.
    static float highest(const std::vector<float>& scales) {
        float top = 0;
        for (float s : scales) {
            top = std::max(top, s);
        }
        return top;
    }
};

TEST_F(SoundMenuItemTest, PressEffectFollowsTheFlags) {
    // The number of peaks tells the two effects apart, since both reach 1.5: growth rises once,
    // the bounce twice. With both flags set the single peak shows that growth was chosen. Muting
    // must change the sound alone.
    const struct {
        const char* what;
        bool grow;
        bool bounce;
        bool mute;
        int peaks;
        float highest;
        bool sound;
    } cases[] = {
        {"bounce (frame default)", false, true, false, 2, 1.5f, true},
        {"growth wins over bounce", true, true, false, 1, 1.5f, true},
        {"growth alone", true, false, false, 1, 1.5f, true},
        {"muted item still bounces", false, true, true, 2, 1.5f, false},
        {"no effect", false, false, false, 0, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the previous case's sound, because the comparison below expects the complete
        // list for this one press.
        rig.clearRecordings();
        SoundMenuItem* item = addItem();
        item->setScaleWhenSelected(c.grow);
        item->setBounceWhenSelected(c.bounce);
        item->setNoSound(c.mute);
        const std::vector<float> scales = pressScales(item);
        EXPECT_EQ(peaks(scales), c.peaks);
        EXPECT_NEAR(highest(scales), c.highest, 0.05f) << "sampled once a frame";
        EXPECT_FLOAT_EQ(scales.back(), 1.0f);
        EXPECT_EQ(effectsPlayed(), c.sound ? std::vector<std::string>{SoundMenuItem::kTapSound}
                                           : std::vector<std::string>{});
    }
}

TEST_F(SoundMenuItemTest, GrowthHoldsBeforeShrinking) {
    SoundMenuItem* item = addItem();
    item->setScaleWhenSelected(true);
    const std::vector<float> scales = pressScales(item);
    int held = 0;
    // Sixty frames make a second, so 0.2 s at full size is 12 samples. The bounds of 11 and 15
    // leave room for the frames on either side that are already or still above 1.49.
    for (float s : scales) {
        held += s > 1.49f ? 1 : 0;
    }
    EXPECT_GE(held, 11) << "about 0.2 s at full size";
    EXPECT_LE(held, 15);
}

TEST_F(SoundMenuItemTest, BounceEndsAtScaleOneWhateverTheStart) {
    SoundMenuItem* item = addItem();
    // The effect ends at an absolute scale of 1, not at the scale the item had before the press,
    // so 0.8 is not restored.
    item->setScale(0.8f);
    EXPECT_FLOAT_EQ(pressScales(item).back(), 1.0f);
}

TEST_F(SoundMenuItemTest, SecondPressRestartsTheEffectInsteadOfStackingIt) {
    SoundMenuItem* item = addItem();
    item->selected();
    rig.step(5);
    item->selected();
    // The second press comes about 0.08 s after the first. A count of one shows that the earlier
    // action does not go on running beside the new one, where both would write the scale.
    EXPECT_EQ(item->numberOfRunningActions(), 1u);
    rig.stepSeconds(1);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST_F(SoundMenuItemTest, FactoriesSetImagesBounceAndUserData) {
    // The factories differ in their defaults: those taking sprite frames turn the bounce on, while
    // the one taking image files leaves both effects off. Without a third frame name there is no
    // disabled image.
    SoundMenuItem* frames = SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", nullptr);
    EXPECT_TRUE(frames->getBounceWhenSelected());
    EXPECT_EQ(frames->getDisabledImage(), nullptr);

    SoundMenuItem* three =
        SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", "levelbig.png", nullptr);
    EXPECT_NE(three->getDisabledImage(), nullptr);

    SoundMenuItem* row = SoundMenuItem::itemFromSpriteFrameWithInt("closebutton.png", nullptr, 7);
    EXPECT_EQ(row->getUserData(), 7);
    EXPECT_TRUE(row->getBounceWhenSelected());
    EXPECT_NE(row->getSelectedImage(), nullptr);

    SoundMenuItem* files = SoundMenuItem::itemFromNormalImage("okButton.png", "", nullptr);
    EXPECT_FALSE(files->getBounceWhenSelected());
    EXPECT_FALSE(files->getScaleWhenSelected());
    EXPECT_EQ(files->getSelectedImage(), nullptr);
    EXPECT_GT(files->getContentSize().width, 0);
}

TEST_F(SoundMenuItemTest, ReleaseShowsTheNormalImageUnlessToggle) {
    SoundMenuItem* item = addItem();
    item->selected();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    item->unselected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());

    // For a toggle, unselected() clears the selected state but leaves the selected image up, so
    // the state and the picture disagree on purpose. Only unselectedToggle() brings the normal
    // image back here.
    item->setToggle(true);
    item->selected();
    item->unselected();
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible()) << "a toggle keeps its selected image";
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->unselectedToggle();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

// The touch-to-start button: a blank frame scaled to cover the screen.
TEST_F(SoundMenuItemTest, FullScreenInvisibleButtonKeepsItsSizeAndHitArea) {
    SoundMenuItem* button = SoundMenuItem::itemFromNormalSpriteFrameName("blank.png", "blank.png", recorder("start"));
    button->setNoSound(true);
    button->setAnchorPoint(Point(0, 0));
    // With the anchor at its lower left corner the blank frame grows up and to the right from the
    // menu's origin. The frame factory turns the bounce on, and a bounce that ended at scale 1
    // would shrink the hit area; the later checks show that the scale stays 50 and a second tap
    // near the far corner still lands.
    button->setScale(50);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(Point(0, 0));
    scene->addChild(menu);
    rig.step();
    ASSERT_TRUE(button->coversWindow());

    rig.tap(Point(240, 160));
    rig.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(button->getScale(), 50);
    rig.tap(Point(470, 310));
    EXPECT_EQ(activated, (std::vector<std::string>{"start", "start"}));
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(SoundMenuItemTest, LevelItemIsSilentAndStill) {
    LevelMenuItem* item = LevelMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", recorder("level"));
    engine::Menu* menu = engine::Menu::create({item});
    scene->addChild(menu);
    rig.step();
    rig.touchBegan(0, centreOf(item));
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    // The scale is read while the touch is still down, and the sound list only after the release,
    // so both halves of a press are covered.
    rig.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    rig.touchEnded(0, centreOf(item));
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(activated, std::vector<std::string>{"level"});

    LevelMenuItem* three = LevelMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", "", nullptr);
    EXPECT_EQ(three->getDisabledImage(), nullptr);
}

// Records the clipping the items ask for.
class ScissorRecorder : public engine::NullRenderer {
public:
    void enableScissor(const engine::Rect& rect) override { calls.push_back("on " + describe(rect)); }
    void disableScissor() override { calls.push_back("off"); }
    static std::string describe(const engine::Rect& r) {
        // The %g format drops trailing zeros, which keeps the expected strings short: 40.0 prints
        // as 40.
        char text[96];
        std::snprintf(text, sizeof text, "%g,%g %gx%g", r.origin.x, r.origin.y, r.size.width, r.size.height);
        return text;
    }
    std::vector<std::string> calls;
};

TEST_F(SoundMenuItemTest, MaskedItemClipsToItsRectangle) {
    engine::Director::shared()->setContentScaleFactor(2);
    // The rectangle is multiplied by the content scale when the item is made: at 2, (10.25, 20,
    // 100, 50.5) becomes (20.5, 40, 200, 101).
    MaskedMenuItem* clipped = MaskedMenuItem::itemFromNormalSpriteFrameName(
        "resume.png", "restart.png", nullptr, engine::Rect(10.25f, 20, 100, 50.5f));
    MaskedMenuItem* open =
        MaskedMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", nullptr, engine::Rect());
    // Back to 1 before anything is checked, so the results depend on the scale at creation, and
    // later tests do not inherit the 2.
    engine::Director::shared()->setContentScaleFactor(1);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(ScissorRecorder::describe(clipped->getClipRect()), "20.5,40 200x101");
    EXPECT_FALSE(clipped->getBounceWhenSelected());
    EXPECT_FALSE(clipped->getScaleWhenSelected());
    EXPECT_FALSE(clipped->getNoSound());

    ScissorRecorder renderer;
    clipped->visit(renderer);
    open->visit(renderer);
    // The stored x of 20.5 reaches the renderer as 20. The single on and off pair belongs to the
    // first item: the one with the empty rectangle asks for no clipping at all.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"on 20,40 200x101", "off"}));
}

}  // namespace
