/*
 * Checks the chat side of the results screen: the lines with their buttons and level stars, the
 * new-line badge, challenges, and the button for sending chat. Most tests open the screen over a
 * room, add lines through the application and let the clock run so that the screen can take them
 * up. They then call the screen's handlers directly and judge the outcome by the recorded message
 * boxes, the visible nodes or the application's state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/live/ChallengeButton.h"
#include "Classes/menus/ChatRowArt.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/results/ResultsFixture.h"

namespace {

class ResultsChat : public ResultsFixture {
protected:
    // Each pair is sender first, then text, the reverse of the order in which addRaceChatText
    // takes them.
    WinnersVorn* openWithLines(const std::vector<std::pair<std::string, std::string>>& lines) {
        // Second place keeps the winner's celebration off the screen.
        roomWithMyPlace(2);
        WinnersVorn* screen = showResults();
        for (const auto& line : lines) {
            app().addRaceChatText(line.second, line.first, 1200, 1);
        }
        rig->stepSeconds(0.5f);
        return screen;
    }
    // The rematch buttons of the chat lines, shown or not.
    std::vector<SoundMenuItem*> lineButtons(WinnersVorn* screen) const {
        // Hidden items are collected too; shownButtons does the filtering by visibility.
        std::vector<SoundMenuItem*> found;
        for (SoundMenuItem* item : testing_support::EngineTestRig::findAll<SoundMenuItem>(screen->chatPanel())) {
            found.push_back(item);
        }
        return found;
    }
    int shownButtons(WinnersVorn* screen) const {
        int shown = 0;
        for (SoundMenuItem* item : lineButtons(screen)) {
            shown += item->isVisible() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ResultsChat, ModeratorAndOwnLinesHaveNoButtons) {
    // "Ann" is the local player's name from the fixture, which makes the first line an own one.
    WinnersVorn* screen = openWithLines({{"Ann", "gg"}, {"Rex", "again?"}});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->chatPanel(), nullptr);
    // Welcome, own and Rex's line: two buttons each, only Rex's shown.
    EXPECT_EQ(lineButtons(screen).size(), 6u);
    EXPECT_EQ(shownButtons(screen), 2);
}

TEST_F(ResultsChat, BadgeLightsForNewLinesButNotForLeftRoom) {
    const struct {
        std::string newest;
        bool badge;
    } cases[] = {{"hi all", true}, {WinnersVorn::kLeftRoom, false}};
    for (const auto& c : cases) {
        // The application outlives each pass of the loop, so old lines must go before the next
        // screen opens.
        app().clearRaceChat();
        WinnersVorn* screen = openWithLines({{"Rex", c.newest}});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->chatBadge()->isVisible(), c.badge) << c.newest;
        // The next pass seats the same room again, so the racers of this one have to leave first.
        live().clearLivePlayers();
    }
}

TEST_F(ResultsChat, ChallengeActsOnlyOnTheLineItWasBuiltFor) {
    WinnersVorn* screen = openWithLines({{"Rex", "again?"}});
    ASSERT_NE(screen, nullptr);
    // With Rex as the last name that rejected a challenge, a valid press answers with a message
    // box. That gives the test something to count without leaving the screen.
    app().setLastNameRejectedBy("Rex");
    const size_t before = rig->messageBoxes().size();
    // Index 1 is Rex's line, since the welcome line takes index 0.
    screen->onChallenge(1, "Rex");
    ASSERT_EQ(rig->messageBoxes().size(), before + 1);
    EXPECT_EQ(rig->messageBoxes().back().title, "No Spamming");
    // A stale or out-of-range line does nothing.
    screen->onChallenge(1, "Max");
    screen->onChallenge(7, "Rex");
    screen->onChallenge(-1, "Rex");
    EXPECT_EQ(rig->messageBoxes().size(), before + 1);
}

TEST_F(ResultsChat, EachLineShowsTheSendersLevelStarAndNumber) {
    const struct {
        int trophies;
        const char* star;
        // The number is the trophies divided by 100, so 2400 gives 24 and 10000 gives 100. The
        // star changes from blue to silver between levels 24 and 25.
        const char* number;
    } cases[] = {{2400, "bluestar.png", "24"}, {2500, "silver_name.png", "25"}, {10000, "blankstar.png", "100"}};
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trophies);
        app().clearRaceChat();
        app().addRaceChatText("gg", "Rex", c.trophies, 1);
        // The refresh is called directly, so the new line is on the panel without any step of the
        // clock.
        screen->refreshChat();
        // The only line sits at the top of the panel (5H).
        const float top = 5 * 320 - 75;
        engine::SpriteFrame* star = engine::SpriteFrameCache::shared()->spriteFrameByName(c.star);
        ASSERT_NE(star, nullptr);
        const auto sprites = testing_support::EngineTestRig::findAll<engine::Sprite>(screen->chatPanel());
        EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), [&](engine::Sprite* sprite) {
            // One and the same sprite must meet frame, position and scale; separate sprites that
            // each match in part do not count.
            return sprite->isFrameDisplayed(star) && sprite->getPosition() == engine::Point(35, top) &&
                   sprite->getScale() == 0.7f;
        }));
        const auto labels = testing_support::EngineTestRig::findAll<engine::LabelBMFont>(screen->chatPanel());
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](engine::LabelBMFont* label) {
            return label->getString() == c.number && label->getPosition() == engine::Point(35, top - 4) &&
                   label->getZOrder() == ChatRowArt::kLevelNumberDepth;
        }));
    }
}

TEST_F(ResultsChat, APressedChallengeBlinksOnceAndGoesAway) {
    WinnersVorn* screen = openWithLines({{"Rex", "again?"}});
    ASSERT_NE(screen, nullptr);
    SoundMenuItem* button = nullptr;
    for (SoundMenuItem* item : lineButtons(screen)) {
        if (item->isVisible() && !button) button = item;  // the challenge, left of the report
    }
    ASSERT_NE(button, nullptr);
    app().setLastNameRejectedBy("Rex");  // refused, so the screen stays to show the blink
    button->activate();
    // The checks fall at 0.25, 0.75 and 1.25 of the blink time: the middle of the hidden half, the
    // middle of the shown half, and past the end. Staying away from the edges keeps frame rounding
    // from deciding the result.
    rig->stepSeconds(ChallengeButton::kBlinkSeconds / 4);
    EXPECT_FALSE(button->isVisible()) << "blinking: off for the first half";
    rig->stepSeconds(ChallengeButton::kBlinkSeconds / 2);
    EXPECT_TRUE(button->isVisible()) << "blinking: on for the second half";
    rig->stepSeconds(ChallengeButton::kBlinkSeconds / 2);
    EXPECT_FALSE(button->isVisible()) << "hidden at the end";
    ASSERT_FALSE(rig->messageBoxes().empty());
    EXPECT_EQ(rig->messageBoxes().back().title, "No Spamming");
}

TEST_F(ResultsChat, TheStakesTipIsSavedAsSeen) {
    WinnersVorn* screen = openWithLines({{"Rex", "again?"}});
    ASSERT_NE(screen, nullptr);
    app().setUserGroup(1);
    // Group 1 is what the file holds before the tip appears, so a tip that was not saved would
    // load back as 1.
    app().saveItemsToFile();
    screen->onChallenge(1, "Rex");
    ASSERT_FALSE(rig->messageBoxes().empty());
    EXPECT_EQ(rig->messageBoxes().back().title, "Player vs Player");
    // Overwriting the value in memory proves that the 3 read below comes from the file.
    app().setUserGroup(0);
    app().loadItemsFromFile();
    EXPECT_EQ(app().getUserGroup(), 3);
}

TEST_F(ResultsChat, ChatInABotRaceIsRefused) {
    WinnersVorn* screen = openWithLines({});
    ASSERT_NE(screen, nullptr);
    app().setSendChatToWorld(true);
    const size_t before = rig->messageBoxes().size();
    // With no bot in the room this must add no message box, so the one checked later belongs to
    // the second call.
    screen->onChat(nullptr);
    EXPECT_EQ(rig->messageBoxes().size(), before);
    // Player 2 is the first of the other racers, as the fixture numbers them from 2 upwards.
    live().getPlayerWithID(2)->setMyBot(true);
    screen->onChat(nullptr);
    ASSERT_FALSE(rig->messageBoxes().empty());
    EXPECT_EQ(rig->messageBoxes().back().title, "Chat Not Available");
    // A refusal also clears the pending wish to send chat to the world.
    EXPECT_FALSE(app().getSendChatToWorld());
}

TEST_F(ResultsChat, SentChatDisablesTheButtonForThreeSeconds) {
    WinnersVorn* screen = openWithLines({});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->chatButton(), nullptr);
    screen->chatMessageSent();
    EXPECT_FALSE(screen->chatButton()->isEnabled());
    // At 2.5 seconds the button is still off, and at 3.5 it is back on, which brackets the three
    // seconds.
    rig->stepSeconds(2.5f);
    EXPECT_FALSE(screen->chatButton()->isEnabled());
    rig->stepSeconds(1);
    EXPECT_TRUE(screen->chatButton()->isEnabled());
}

TEST_F(ResultsChat, LeavingRemovesThePanel) {
    WinnersVorn* screen = openWithLines({{"Rex", "bye"}});
    ASSERT_NE(screen, nullptr);
    screen->backCallback(nullptr);
    EXPECT_EQ(screen->chatPanel(), nullptr);
}

}  // namespace
