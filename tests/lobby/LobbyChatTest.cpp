/*
 * Drives the lobby's chat panel as a player would and checks what it draws and what its report and
 * challenge buttons lead to. Lines enter through the application's chat log, and the panel of the
 * lobby registered there is redrawn from it. Outcomes are read from the node tree, from the
 * message boxes and log lines the rig records, and from a second client on the same hub that sees
 * what goes out on "world". The last test leaves the chat and checks when the loading ad is asked
 * for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/ChatLog.h"
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/ChallengeButton.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/WorldChatRows.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "host/LocalLiveBus.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/ChatPanelProbe.h"
#include "tests/support/ScreenStage.h"

namespace {

using testing_support::ChatPanelProbe;
using testing_support::EngineTestRig;

// What the lobby's chat panel shows and what its row buttons do.
class LobbyChat : public LobbyFixture {
protected:
    // A public lobby, its chat open on Bob's line under the welcome line.
    LoadingLive* openWithBobsLine() {
        // Written before the lobby opens, so Bob's line comes right after the welcome line and is
        // row 1 in the tests below.
        app().addChatText("race me", "Bob", 2600, 3);
        LoadingLive* lobby = openLobby(LobbyModePublic);
        // A null lobby is passed on for the caller to assert, as a fatal assertion cannot be used
        // in a function that returns a value.
        if (lobby) {
            press(lobby->getChatExpandButton());
            seconds(0.3f);
        }
        return lobby;
    }

    static std::vector<engine::LabelBMFont*> rowLabels(const LoadingLive& lobby) {
        return ChatPanelProbe::rowLabels(lobby.getChatPanel());
    }

    // The index counts lines in the order they were written, with 0 for the welcome line, and not
    // rows from the top of the panel.
    static SoundMenuItem* rowButton(const LoadingLive& lobby, int index, const std::string& frame) {
        return ChatPanelProbe::rowButton(lobby.getChatPanel(), index, frame);
    }

    // The place is compared with the sprite's position in its own parent, not on screen, so it
    // does not depend on how far the panel is dragged or opened.
    static bool panelShows(const LoadingLive& lobby, const std::string& frame, const engine::Point& at) {
        for (engine::Sprite* sprite : EngineTestRig::findAll<engine::Sprite>(lobby.getChatPanel())) {
            if (EngineTestRig::showsFrame(sprite, frame) && sprite->getPosition() == at) {
                return true;
            }
        }
        return false;
    }

    static engine::LabelBMFont* panelLabel(const LoadingLive& lobby, const std::string& text) {
        for (engine::LabelBMFont* label : EngineTestRig::findAll<engine::LabelBMFont>(lobby.getChatPanel())) {
            if (label->getString() == text) {
                return label;
            }
        }
        return nullptr;
    }

    int messageBoxesTitled(const std::string& title) const {
        int count = 0;
        for (const auto& box : rig->messageBoxes()) {
            count += box.title == title ? 1 : 0;
        }
        return count;
    }

    // Messages on "world" that reached another client of the service since it joined.
    std::vector<std::string> worldMessages() {
        // Events of other kinds or from other channels that are taken along the way are dropped.
        std::vector<std::string> messages;
        for (const host::LiveEvent& event : watcher.takeEvents()) {
            if (event.kind == host::LiveEvent::Kind::Message && event.channel == "world") {
                messages.push_back(event.message);
            }
        }
        return messages;
    }

    // Call this before the action under test. What has arrived up to now is taken and thrown away,
    // so worldMessages starts from here.
    void watchWorld() {
        watcher.subscribe("world");
        watcher.takeEvents();
    }

    // A client of its own on the fixture's hub. The hub belongs to the base class, so it is built
    // before this member and outlives it.
    host::LocalLiveBus watcher{hub};
};

class LobbyChatScreens : public LobbyChat, public ::testing::WithParamInterface<testing_support::DesignSize> {
protected:
    // The test framework runs the constructor before SetUp, so the size is already in place by
    // then.
    LobbyChatScreens() { designSize = GetParam().size(); }
};

TEST_P(LobbyChatScreens, RowsShowTheWorldLogNewestFirstWithHeadBadgeAndText) {
    const float w = designSize.width;
    const float h = designSize.height;
    // Windows higher than 480 use scale 2. The application has to agree, since the expected
    // distances below are multiples of s.
    const float s = h > 480 ? 2 : 1;
    ASSERT_FLOAT_EQ(app().getTabletScale(), s);
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(app().getPLoadingLive(), lobby);
    // Both lines are added with the lobby already open, so they also show that new lines reach the
    // panel of the registered lobby.
    app().addChatText("race me", "Bob", 2600, 3);
    app().addChatText("anyone? " + std::string(200, 'x'), "Cy", 12000, 5);

    DragLayer* panel = lobby->getChatPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(w / 2, 5 * h));
    // Listed from the top row down, so the indexes fall. The level is the ranking in hundreds:
    // 12000 gives 120 and its badge, 2600 gives 26 and the silver one.
    const struct {
        int index;
        std::string name, text, head, badge, level;
    } rows[] = {
        {2, "Cy", "anyone? " + std::string(200, 'x'), "head6.png", "blankstar.png", "120"},
        {1, "Bob", "race me", "head4.png", "silver_name.png", "26"},
        {0, ChatLog::kModeratorName, "Be respectful. Do not give out any personal info.", "head3.png",
         "blackstar.png", "0"},
    };
    const auto labels = rowLabels(*lobby);
    ASSERT_EQ(labels.size(), 3u);
    // How far the rows above reach down from the panel's top edge at 5 * h. Each row adds its text
    // height and a gap of 25 * s, so at scale 1 a text 40 high puts the next row 65 lower.
    float offset = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        const float top = 5 * h - offset;
        engine::LabelBMFont* text = labels[i];
        EXPECT_EQ(text->getString(), WorldChatRows::rowText(row.name, row.text));
        EXPECT_EQ(text->getPosition(), engine::Point(10 * s, top - 70 * s));
        // Anchored at its top left corner, so a longer text grows downward and its first line
        // stays in place.
        EXPECT_EQ(text->getAnchorPoint(), engine::Point(0, 1));
        // The extra 1 allows for rounding in the measured width.
        EXPECT_LE(text->getContentSize().width, w / 2 - 30 * s + 1) << "wrapped inside the panel";
        EXPECT_TRUE(panelShows(*lobby, row.head, engine::Point(10 * s, top - 75 * s)));
        EXPECT_TRUE(panelShows(*lobby, row.badge, engine::Point(35 * s, top - 75 * s)));
        engine::LabelBMFont* level = panelLabel(*lobby, row.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getPosition(), engine::Point(35 * s, top - 79 * s));
        SoundMenuItem* challenge = rowButton(*lobby, row.index, "revenge.png");
        ASSERT_NE(challenge, nullptr);
        // The place is set on the button's parent, so it is read from there.
        EXPECT_EQ(challenge->getParent()->getPosition(), engine::Point(w / 2 - 45 * s, top - 75 * s));
        offset += text->getContentSize().height + 25 * s;
    }
    EXPECT_GT(labels[0]->getContentSize().height, labels[1]->getContentSize().height)
        << "the long line wraps and pushes the rows below it down";

    // Opened, the newest row's buttons stand on screen inside the panel.
    press(lobby->getChatExpandButton());
    seconds(0.3f);
    for (const char* frame : {"revenge.png", "report.png"}) {
        SoundMenuItem* button = rowButton(*lobby, 2, frame);
        ASSERT_NE(button, nullptr);
        // The panel is five windows high, so a position inside it says nothing about being
        // visible; the world position is compared with the window instead.
        const engine::Point at = EngineTestRig::worldPosition(button);
        EXPECT_GT(at.x, 0) << frame;
        EXPECT_LT(at.x, w / 2) << frame;
        EXPECT_GT(at.y, 0) << frame;
        EXPECT_LT(at.y, h) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, LobbyChatScreens, ::testing::ValuesIn(testing_support::layoutDesignSizes()),
                         testing_support::DesignSizeName());

TEST_F(LobbyChat, RowsFollowTheReportsAndTheButtonsTheSender) {
    LoadingLive* lobby = openWithBobsLine();
    ASSERT_NE(lobby, nullptr);
    // The log now holds the welcome line, Bob, Ann and Dan as rows 0 to 3. Ann is the player's own
    // name here, so her row offers no challenge.
    app().addChatText("hello", "Ann", 2500, 2);
    app().addChatText("spam", "Dan", 300, 0);
    ASSERT_EQ(rowLabels(*lobby).size(), 4u);
    EXPECT_TRUE(rowButton(*lobby, 1, "revenge.png")->isVisible()) << "Bob's line";
    EXPECT_FALSE(rowButton(*lobby, 2, "revenge.png")->isVisible()) << "the own line";
    EXPECT_FALSE(rowButton(*lobby, 0, "report.png")->isVisible()) << "the moderator's line";

    // Four players report Dan: the report lists refresh the lobby and his line goes.
    for (const char* reporter : {"R1", "R2", "R3", "R4"}) {
        app().addReportedName("Dan", reporter, 500, false);
    }
    ASSERT_TRUE(app().shouldIgnore("Dan"));
    const auto labels = rowLabels(*lobby);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->getString(), WorldChatRows::rowText("Ann", "hello"));
    EXPECT_EQ(rowButton(*lobby, 3, "report.png"), nullptr);
}

TEST_F(LobbyChat, ReportAsksTheHostUnlessAlreadyReported) {
    LoadingLive* lobby = openWithBobsLine();
    ASSERT_NE(lobby, nullptr);
    press(rowButton(*lobby, 1, "report.png"));
    EXPECT_TRUE(rig->logged("report dialog open for \"Bob\""));
    EXPECT_EQ(CommonGameManager::sharedManager()->getLastReportedName(), "Bob");

    // Reports of Bob arrive while the lobby is not registered: its rows stay as drawn.
    rig->clearRecordings();
    // Had the rows been redrawn, Bob's line would have gone as Dan's does in the test above, and
    // there would be no button left to press.
    app().setPLoadingLive(nullptr);
    for (const char* reporter : {"R1", "R2", "R3", "R4"}) {
        app().addReportedName("Bob", reporter, 500, false);
    }
    press(rowButton(*lobby, 1, "report.png"));
    EXPECT_EQ(messageBoxesTitled("Already Reported"), 1);
    EXPECT_FALSE(rig->logged("report dialog open"));

    app().setMyFacebookName("");
    lobby->onReport(rowButton(*lobby, 1, "report.png"));
    EXPECT_EQ(messageBoxesTitled(WorldChatRows::kNeedNameTitle), 1);
    // The recordings were last cleared before Bob was reported, so this covers both refusals.
    EXPECT_FALSE(rig->logged("report dialog open"));
}

TEST_F(LobbyChat, AChallengeShowsTheTipFirstThenLeavesTheSearchForTheChallengersLobby) {
    LoadingLive* lobby = openWithBobsLine();
    ASSERT_NE(lobby, nullptr);
    watchWorld();
    SoundMenuItem* challenge = rowButton(*lobby, 1, "revenge.png");
    // The first press shows the explanation and raises the user group to 3, but sends nothing. The
    // second press of the same button finds the group raised and makes the challenge.
    press(challenge);
    EXPECT_EQ(messageBoxesTitled("Player vs Player"), 1);
    EXPECT_EQ(app().getUserGroup(), 3);
    EXPECT_TRUE(worldMessages().empty());
    EXPECT_EQ(app().getPLoadingLive(), lobby) << "the tip leaves the search as it was";

    press(challenge);
    const int room = app().getMyRandomNumberRoom();
    EXPECT_NE(room, 0);
    // The old lobby has given up its place as soon as the press returns, before a frame has run.
    // From here on its pointer is only compared and never followed, as the screen may be gone.
    EXPECT_NE(app().getPLoadingLive(), lobby);
    EXPECT_NE(live().getLoadingScreen(), lobby);
    frames(2);
    // Comparing the whole list also shows that the invitation went out once and nothing else did.
    // It carries the number of the room that the new lobby waits in.
    EXPECT_EQ(worldMessages(), std::vector<std::string>{LiveMessageFormat::revengeInvite("Bob", room, "Ann")});
    LoadingLive* host = runningLayer<LoadingLive>();
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host, lobby);
    EXPECT_EQ(host->getMode(), LobbyModeRevengeHost);
    EXPECT_EQ(host->getStatusText(), "Waiting for player...19");
    EXPECT_EQ(live().getMyChannel(), std::to_string(room));
}

TEST_F(LobbyChat, ARefusedChallengeKeepsTheLobbySearching) {
    const struct {
        const char* what;
        bool vsBlocked;
        const char* lastDecliner;
        const char* title;
    } cases[] = {
        {"Bob declined last time", false, "Bob", "No Spamming"},
        {"challenges blocked by a moderator", true, "", "VS Blocked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Group 3 means the explanation has been shown, so the press gets as far as the refusal.
        // All three values are set anew in each pass, so the reason of one case does not carry
        // over to the next.
        app().setUserGroup(3);
        app().setSkinPowder(c.vsBlocked);
        app().setLastNameRejectedBy(c.lastDecliner);
        LoadingLive* lobby = openWithBobsLine();
        ASSERT_NE(lobby, nullptr);
        watchWorld();
        rig->clearRecordings();
        SoundMenuItem* challenge = rowButton(*lobby, 1, "revenge.png");
        press(challenge);
        EXPECT_EQ(messageBoxesTitled(c.title), 1);
        // Gives a wrongly sent invitation or a change of screen time to show before both are ruled
        // out.
        frames(2);
        EXPECT_TRUE(worldMessages().empty());
        EXPECT_EQ(runningLayer<LoadingLive>(), lobby);
        EXPECT_EQ(app().getPLoadingLive(), lobby);
        EXPECT_EQ(live().getLoadingScreen(), lobby);
        seconds(ChallengeButton::kBlinkSeconds);
        EXPECT_FALSE(challenge->isVisible()) << "the pressed button blinked away";
        // Empties the log so that Bob's line is row 1 again in the next pass.
        app().clearChat();
    }
}

TEST_F(LobbyChat, ChallengesWaitWhileARaceIsSetUp) {
    // At group 1 a challenge that was handled would show the explanation and raise the group, so
    // the unchanged group below proves that it was turned away before that.
    app().setUserGroup(1);
    app().setBotGamePercentage(1.0f);
    LoadingLive* lobby = openWithBobsLine();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->isSettingUp());
    // Calls the handler directly, so what is tested is its own check and not whether the button
    // can be pressed.
    lobby->onChallenge(rowButton(*lobby, 1, "revenge.png"));
    EXPECT_EQ(messageBoxesTitled("Player vs Player"), 0);
    EXPECT_EQ(app().getUserGroup(), 1);
    EXPECT_EQ(app().getMyRandomNumberRoom(), 0);
}

TEST_F(LobbyChat, OnlyThePublicLobbyAsksForTheLoadingAd) {
    // The plays must exceed the minimum of 20 set below: 21 asks for the ad and 20 does not.
    // Removed ads win over any number of plays in the table, and the other modes do not ask even
    // at 40.
    const struct {
        int mode;
        int plays;
        bool removeAds;
        bool asked;
    } cases[] = {
        {LobbyModePublic, 21, false, true},         {LobbyModePublic, 20, false, false},
        {LobbyModePublic, 40, true, false},         {LobbyModeFriendHost, 40, false, false},
        {LobbyModeFriendGuest, 40, false, false},   {LobbyModePrivateRestart, 40, false, false},
        {LobbyModeRevengeHost, 40, false, false},   {LobbyModeRevengeGuest, 40, false, false},
        {LobbyModeDisconnected, 40, false, false},
    };
    app().setMinPlaysForAd(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", plays " << c.plays);
        app().setPlays(c.plays);
        app().setRemoveAds(c.removeAds);
        // logged looks through what was recorded since the last clearing, so without this the
        // first case's request would count for the later ones too.
        rig->clearRecordings();
        ASSERT_NE(openLobby(c.mode), nullptr);
        EXPECT_EQ(rig->logged("loading ad asked for"), c.asked);
    }
}

}  // namespace
