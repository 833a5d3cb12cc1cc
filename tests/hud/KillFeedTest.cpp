/*
 * Checks the overlay's kill feed. updateKill takes a shooter, a victim and a weapon code; the
 * newest line lands in row 0 and older lines move down with their icons. The tests build the
 * overlay, send kills and read text, icon and visibility back from the rows. Expected strings
 * include their exact runs of spaces, since the icon is drawn over the line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/hud/HudFixture.h"

namespace hud_test {
namespace {

using KillFeedTest = HudFixture;

// A null icon gives false rather than a crash, so callers can wrap this in one assertion.
bool shows(engine::Sprite* icon, const char* frame)
{
    return icon && icon->isFrameDisplayed(engine::SpriteFrameCache::shared()->spriteFrameByName(frame));
}

TEST_F(KillFeedTest, LinesAndIconsByWeapon)
{
    struct Case {
        int code;
        std::string line;
        const char* icon;
        bool betweenNames;
    };
    const Case cases[] = {
        {VornHUD::kWeaponMissile, "Ann      Bob", "missle.png", true},
        {VornHUD::kWeaponNuke, "Ann      ", "nuke.png", false},
        {VornHUD::kWeaponMine, "Ann      Bob", "mine.png", true},
        {VornHUD::kWeaponStingers, "Ann       ", "stinger.png", false},
        {VornHUD::kWeaponSuperShield, "Ann      ", "superbutton.png", false},
    };
    buildHud();
    // Fetched once, because row 0 stays the same label and takes each new text; the icon is asked
    // for again after each kill.
    engine::LabelBMFont* row = hud->getKillRow(0);
    for (const Case& c : cases) {
        hud->updateKill("Ann", "Bob", c.code);
        EXPECT_EQ(row->getString(), c.line) << c.code;
        EXPECT_TRUE(row->isVisible());
        EXPECT_EQ(hud->getKillCode(0), c.code);
        engine::Sprite* icon = hud->getKillIcon(0);
        ASSERT_TRUE(shows(icon, c.icon)) << c.code;
        EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);
        EXPECT_FLOAT_EQ(icon->getPositionY(), row->getPositionY() + 18);
        engine::LabelBMFont* measure = engine::LabelBMFont::create("Bob", "ba-24.fnt");
        // The icon sits left of the row's position by the victim's width plus 18, cut to a whole
        // number. With no victim shown the gap is 0, so it sits exactly 18 to the left.
        const float gap = c.betweenNames ? measure->getContentSize().width : 0;
        EXPECT_FLOAT_EQ(icon->getPositionX(), row->getPositionX() - static_cast<int>(gap + 18)) << c.code;
    }
}

TEST_F(KillFeedTest, BubbleShieldAddsNoLine)
{
    buildHud();
    hud->updateKill("Ann", "", VornHUD::kWeaponBubbleShield);
    EXPECT_EQ(hud->getKillRowsInUse(), 0u);
    EXPECT_EQ(hud->getKillRow(0)->getString(), "");
    EXPECT_EQ(hud->getKillIcon(0), nullptr);
}

TEST_F(KillFeedTest, FourLinesPushTheOldestIntoTheHiddenRow)
{
    buildHud();
    hud->updateKill("A", "B", VornHUD::kWeaponMissile);
    hud->updateKill("C", "", VornHUD::kWeaponNuke);
    hud->updateKill("D", "E", VornHUD::kWeaponMine);
    hud->updateKill("F", "", VornHUD::kWeaponStingers);
    EXPECT_EQ(hud->getKillRowsInUse(), 3u);
    const std::string expected[] = {"F       ", "D      E", "C      ", "A      B"};
    // Row 3 keeps the pushed-out line, its icon and its code, but hidden; the count of rows in use
    // stops at 3.
    for (unsigned row = 0; row < 4; ++row) {
        EXPECT_EQ(hud->getKillRow(row)->getString(), expected[row]) << row;
        EXPECT_EQ(hud->getKillRow(row)->isVisible(), row < 3) << row;
        ASSERT_NE(hud->getKillIcon(row), nullptr);
        EXPECT_EQ(hud->getKillIcon(row)->isVisible(), row < 3) << row;
    }
    EXPECT_TRUE(shows(hud->getKillIcon(1), "mine.png"));
    EXPECT_FLOAT_EQ(hud->getKillIcon(1)->getPositionY(), hud->getKillRow(1)->getPositionY() + 18);
    EXPECT_EQ(hud->getKillCode(3), VornHUD::kWeaponMissile);
}

TEST_F(KillFeedTest, NamesAreShownAsDataWithControlCharactersAsSpaces)
{
    buildHud();
    // The escape, newline and delete characters each become one space, while percent signs pass
    // through as plain text.
    hud->updateKill("%s%n%x\x1b[2J", "Bob\nBy\x7f", VornHUD::kWeaponMissile);
    EXPECT_EQ(hud->getKillRow(0)->getString(), "%s%n%x [2J      Bob By ");
    const std::string longName(5000, 'W');
    hud->updateKill(longName, longName, VornHUD::kWeaponMine);
    EXPECT_EQ(hud->getKillRow(0)->getString(), longName + "      " + longName);
}

}  // namespace
}  // namespace hud_test
