/*
 * Exercises the world chat panel of the main menu: how the log becomes rows, which buttons a row
 * shows, and what sending, challenging and reporting lead to. Lines enter through the
 * application's addChatText, which makes the registered menu redraw its rows; tests that need
 * outdated rows unregister the menu first. Row buttons are looked up by position in the log, while
 * row labels come newest first. Outcomes are read from the recording host and routes of the base
 * fixture and from the message boxes the rig collects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/live/ChallengeButton.h"
#include "Classes/menus/VornMenuChat.h"
#include "Classes/menus/WorldChatRows.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "tests/mainmenu/MenuPanelsFixture.h"
#include "tests/support/ChatPanelProbe.h"

namespace {

using testing_support::ChatPanelProbe;
using testing_support::EngineTestRig;

// The expected texts below are built with this prefix, so it has to match the one rowText puts
// before the name.
const std::string kRowIndent = "          ";

class ChatPanelTest : public MenuPanelsFixture {
protected:
    void SetUp() override {
        MenuPanelsFixture::SetUp();
        setUpReturningPlayer("Ann");
        // Showing the menu also writes the welcome line, so the log already holds one entry when a
        // test begins.
        menu = showFullMenu();
        chat = chatOf(menu);
        ASSERT_NE(chat, nullptr);
        ASSERT_NE(chat->getPanel(), nullptr);
    }

    std::vector<engine::LabelBMFont*> rowLabels() const { return ChatPanelProbe::rowLabels(chat->getPanel()); }

    // The index counts from the oldest line of the log: 0 is the welcome line and the first line a
    // test adds is 1, wherever its row is drawn.
    SoundMenuItem* rowButton(int index, const std::string& frame) const {
        return ChatPanelProbe::rowButton(chat->getPanel(), index, frame);
    }

    // Toggles rather than opens, so a second call closes the panel. The extra 0.05 s lets the
    // slide finish before positions are read.
    void openPanel() {
        chat->chatExpand(nullptr);
        rig->stepSeconds(VornMenuChat::kMoveDuration + 0.05f);
    }

    int messageBoxesTitled(const std::string& title) const {
        int count = 0;
        for (const auto& box : rig->messageBoxes()) {
            count += box.title == title ? 1 : 0;
        }
        return count;
    }

    VornMenu* menu = nullptr;
    VornMenuChat* chat = nullptr;
};

TEST_F(ChatPanelTest, ShownMenuStartsTheLogWithTheWelcomeLineAndRowsNewestFirst) {
    ASSERT_EQ(app().getChatTexts()->size(), 1u);
    EXPECT_EQ(app().getChatNames()->front(), "Moderator");
    app().addChatText("hi", "Bob", 1200, 1);
    app().addChatText("yo", "Cy", 300, 4);

    const auto rows = rowLabels();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getString(), WorldChatRows::rowText("Cy", "yo"));
    EXPECT_EQ(rows[1]->getString(), WorldChatRows::rowText("Bob", "hi"));
    EXPECT_EQ(rows[2]->getString(),
              WorldChatRows::rowText("Moderator", "Be respectful. Do not give out any personal info."));
}

TEST_F(ChatPanelTest, IgnoredSendersLeaveNoGap) {
    app().addChatText("hi", "Bob", 1200, 1);
    app().addChatText("spam", "Dan", 300, 0);
    app().addChatText("hey", "Cy", 300, 4);
    // The own report is noted before the reported name is added; after both steps Dan counts as
    // ignored and his line loses its row.
    app().chatModeration().noteOwnReport("Dan");
    app().addReportedName("Dan", "Ann", 500, false);
    ASSERT_TRUE(app().shouldIgnore("Dan"));

    const auto rows = rowLabels();
    // The log holds four lines, the welcome and three more, but only three get rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getString(), WorldChatRows::rowText("Cy", "hey"));
    EXPECT_EQ(rows[1]->getString(), WorldChatRows::rowText("Bob", "hi"));
    for (size_t i = 1; i < rows.size(); ++i) {
        // The distance to the next row is the height of the row above plus 25, so long texts push
        // later rows further down.
        const float step = rows[i - 1]->getContentSize().height + 25;
        EXPECT_FLOAT_EQ(rows[i]->getPosition().y, rows[i - 1]->getPosition().y - step) << "row " << i;
    }
    // In panel coordinates this is 1600 - 70 = 1530. With the panel at y = -1280 the row appears
    // at 250 on a screen 320 high.
    EXPECT_FLOAT_EQ(rows[0]->getPosition().y, 5 * 320 - 70) << "the newest row at the panel's top";
    // Index 2 is Dan's line. Skipped lines keep their place in the log, so the buttons of later
    // rows still point at the right sender.
    EXPECT_EQ(rowButton(2, "report.png"), nullptr) << "no buttons for the skipped line";
}

TEST_F(ChatPanelTest, BadgeShowsForTwoLinesWhileClosed) {
    EXPECT_FALSE(chat->getBadge()->isVisible()) << "one line: no badge";
    app().addChatText("hi", "Bob", 1200, 1);
    EXPECT_TRUE(chat->getBadge()->isVisible()) << "two lines while closed";

    openPanel();
    EXPECT_FALSE(chat->getBadge()->isVisible()) << "opening hides it";
    app().addChatText("again", "Bob", 1200, 1);
    EXPECT_FALSE(chat->getBadge()->isVisible()) << "lines arriving while open";
}

TEST_F(ChatPanelTest, RowButtonsDependOnTheSender) {
    const struct {
        const char* what;
        const char* sender;
        const char* text;
        bool moderator;
        bool report, challenge;
    } cases[] = {
        {"another player", "Bob", "hi", false, true, true},
        {"own line", "Ann", "hi", false, false, false},
        {"moderator line", "Moderator", "rules", false, false, false},
        {"a join", "Bob", "Joined World", false, false, true},
        {"a join seen by a moderator", "Bob", "Joined World", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app().setIsMod(c.moderator);
        app().addChatText(c.text, c.sender, 1200, 1);
        // Taken from the size of the log, as earlier cases have cleared it and the welcome line
        // may be gone.
        const int index = static_cast<int>(app().getChatTexts()->size()) - 1;
        SoundMenuItem* report = rowButton(index, "report.png");
        SoundMenuItem* challenge = rowButton(index, "revenge.png");
        // Both buttons exist for each sender in the table; only their visibility differs. Own and
        // moderator lines hide both, and a join can be reported only by a moderator.
        ASSERT_NE(report, nullptr);
        ASSERT_NE(challenge, nullptr);
        EXPECT_EQ(report->isVisible(), c.report);
        EXPECT_EQ(challenge->isVisible(), c.challenge);
        app().clearChat();
    }
}

// The number is the trophy count divided by 100, so 2400 shows 24 and 10000 shows 100. The top
// entry is the exception: 100000 shows 0 on the black star. 2400 and 2500 lie on either side of
// the change from blue to silver.
TEST_F(ChatPanelTest, LevelBadgeAndNumberFollowTheSendersTrophies) {
    const struct {
        int trophies;
        const char* badge;
        const char* number;
    } cases[] = {
        {2400, "bluestar.png", "24"},  {2500, "silver_name.png", "25"}, {5000, "gold_name.png", "50"},
        {10000, "blankstar.png", "100"}, {100000, "blackstar.png", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trophies);
        app().addChatText("hi", "Bob", c.trophies, 1);
        const auto sprites = EngineTestRig::findAll<engine::Sprite>(chat->getPanel());
        // 1600 - 75 = 1525, five below the row's label; the number sits another four lower.
        // Position is checked along with frame or text, because the panel holds other sprites and
        // labels.
        const float top = 5 * 320 - 75;
        const bool badgeShown = std::any_of(sprites.begin(), sprites.end(), [&](engine::Sprite* sprite) {
            return EngineTestRig::showsFrame(sprite, c.badge) && sprite->getPosition() == engine::Point(35, top);
        });
        EXPECT_TRUE(badgeShown);
        const auto labels = EngineTestRig::findAll<engine::LabelBMFont>(chat->getPanel());
        const bool numberShown = std::any_of(labels.begin(), labels.end(), [&](engine::LabelBMFont* label) {
            return label->getString() == c.number && label->getPosition() == engine::Point(35, top - 4);
        });
        EXPECT_TRUE(numberShown);
        app().clearChat();
    }
}

TEST_F(ChatPanelTest, RowTextIsDataWithTheNameBounded) {
    // A row is the indent, the name, two line breaks, the text and one trailing space. The byte
    // 0xFF can never occur in UTF-8 and is replaced by U+FFFD, whose encoding is EF BF BD.
    const struct {
        const char* what;
        std::string name, text, shown;
    } cases[] = {
        {"plain", "Bob", "hi", kRowIndent + "Bob\n\nhi "},
        {"format directives stay text", "%s%n", "%d %x", kRowIndent + "%s%n\n\n%d %x "},
        {"long name cut to 19", std::string(25, 'x'), "hi", kRowIndent + std::string(19, 'x') + "\n\nhi "},
        {"broken bytes cleaned", "B\xff", "ok", kRowIndent + "B\xef\xbf\xbd\n\nok "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WorldChatRows::rowText(c.name, c.text), c.shown);
    }
    const std::string huge(5000, 'y');
    // However long the line, the finished text must stay within the row's capacity.
    EXPECT_LE(WorldChatRows::rowText("Bob", huge).size(), WorldChatRows::kRowTextCapacity);
}

TEST_F(ChatPanelTest, ExpandOpensOverTheMenuAndCloses) {
    openPanel();
    EXPECT_TRUE(chat->isOpen());
    // The main menu is disabled while the panel lies over it, so taps cannot reach the buttons
    // beneath; closing has to enable it again.
    EXPECT_TRUE(menu->getMainMenu()->getDisabled());
    EXPECT_EQ(chat->getChatButton()->getPosition(), engine::Point(25, 320 - 30));
    EXPECT_EQ(chat->getExpandButton()->getPosition(), engine::Point(240, 160));

    openPanel();
    EXPECT_FALSE(chat->isOpen());
    EXPECT_EQ(chat->getPanel()->getPosition(), engine::Point(-240, -4 * 320));
    EXPECT_FALSE(menu->getMainMenu()->getDisabled());
    EXPECT_EQ(chat->getChatButton()->getPosition(), engine::Point(-25, 320 - 30));
    EXPECT_EQ(chat->getExpandButton()->getPosition(), engine::Point(0, 160));
}

TEST_F(ChatPanelTest, SendingOpensTheTextEntryAndRestsThreeSeconds) {
    openPanel();
    press(chat->getChatButton());
    rig->step(30);
    EXPECT_EQ(panelsHost.textEntries, 1);
    EXPECT_TRUE(app().getSendChatToWorld());

    // Stands for the host handing back the typed text. The rest begins with this sending, not with
    // the opening of the text entry.
    CommonGameManager::sharedManager()->setChatText("hello");
    ASSERT_EQ(panelsRoutes.worldChat, std::vector<std::string>{"hello"});
    EXPECT_FALSE(chat->getChatButton()->isEnabled());
    EXPECT_EQ(chat->getChatButton()->getColor(), engine::Color3B(100, 100, 100));

    // One second plus 30 frames is still within the rest, so the press finds the button disabled
    // and no second entry opens.
    rig->stepSeconds(1);
    press(chat->getChatButton());
    rig->step(30);
    EXPECT_EQ(panelsHost.textEntries, 1) << "a second press within 3 s finds the button off";

    rig->stepSeconds(VornMenuChat::kRestSeconds);
    EXPECT_TRUE(chat->getChatButton()->isEnabled());
    EXPECT_EQ(chat->getChatButton()->getColor(), engine::Color3B(255, 255, 255));
    press(chat->getChatButton());
    rig->step(30);
    EXPECT_EQ(panelsHost.textEntries, 2);
}

TEST_F(ChatPanelTest, StoppingTheMenusActionsKeepsTheRestEnding) {
    chat->messageSent();
    // The rest must not run as an action of the menu. If it did, this call would remove its ending
    // and leave the button disabled.
    menu->stopAllActions();
    rig->stepSeconds(VornMenuChat::kRestSeconds + 0.1f);
    EXPECT_TRUE(chat->getChatButton()->isEnabled());
}

TEST_F(ChatPanelTest, WithoutANameNothingIsSentChallengedOrReported) {
    app().addChatText("hi", "Bob", 1200, 1);
    // Cleared only after the line was added, so Bob's row and its buttons exist for the handlers
    // called below.
    app().setMyFacebookName("");
    chat->onChat(nullptr);
    chat->onChallenge(rowButton(1, "revenge.png"));
    chat->onReport(rowButton(1, "report.png"));
    // One box for each of the three handlers, which stop there: no text entry, invitation or
    // report follows.
    EXPECT_EQ(messageBoxesTitled(WorldChatRows::kNeedNameTitle), 3);
    EXPECT_EQ(panelsHost.textEntries, 0);
    EXPECT_TRUE(panelsHost.reports.empty());
    EXPECT_TRUE(panelsHost.published.empty());
}

TEST_F(ChatPanelTest, ChallengeShowsTheTipOnceThenInvites) {
    app().addChatText("hi", "Bob", 1200, 1);
    SoundMenuItem* challenge = rowButton(1, "revenge.png");
    ASSERT_NE(challenge, nullptr);
    chat->onChallenge(challenge);
    EXPECT_EQ(messageBoxesTitled("Player vs Player"), 1);
    // The tip is remembered by moving the player to this user group, which is why the same press
    // sends the invitation the second time.
    EXPECT_EQ(app().getUserGroup(), VornMenuChat::kTipUserGroup);
    EXPECT_TRUE(panelsHost.published.empty());

    chat->onChallenge(challenge);
    ASSERT_EQ(panelsHost.published.size(), 1u);
    // Compares the first seven characters, the length of the "world: " prefix that names where the
    // invitation is published.
    EXPECT_EQ(panelsHost.published[0].compare(0, 7, "world: "), 0);
    EXPECT_NE(panelsHost.published[0].find("Bob"), std::string::npos);
    EXPECT_EQ(panelsRoutes.lobbiesOpened, std::vector<int>{LobbyModeRevengeHost});
}

TEST_F(ChatPanelTest, ChallengingTheLastDeclinerIsRefusedAndTheButtonGoes) {
    // Puts the player past the one-time tip, which would otherwise take the place of the refusal.
    app().setUserGroup(VornMenuChat::kTipUserGroup);
    app().setLastNameRejectedBy("Bob");
    app().addChatText("hi", "Bob", 1200, 1);
    SoundMenuItem* challenge = rowButton(1, "revenge.png");
    ASSERT_NE(challenge, nullptr);
    chat->onChallenge(challenge);
    EXPECT_EQ(messageBoxesTitled("No Spamming"), 1);
    EXPECT_TRUE(panelsHost.published.empty());
    // The button blinks before it disappears, so visibility is checked only after the blinking has
    // ended.
    rig->stepSeconds(ChallengeButton::kBlinkSeconds + 0.1f);
    EXPECT_FALSE(challenge->isVisible());
}

TEST_F(ChatPanelTest, ReportAsksTheHostUnlessAlreadyReported) {
    app().addChatText("hi", "Bob", 1200, 1);
    chat->onReport(rowButton(1, "report.png"));
    EXPECT_EQ(panelsHost.reports, std::vector<std::string>{"Bob"});

    // Rows drawn before the report came in still show the button.
    app().setPVornMenu(nullptr);
    app().chatModeration().noteOwnReport("Bob");
    app().addReportedName("Bob", "Ann", 500, false);
    chat->onReport(rowButton(1, "report.png"));
    EXPECT_EQ(messageBoxesTitled("Already Reported"), 1);
    // Still the single report from the first press, so the second one ended at the message box
    // without asking the host.
    EXPECT_EQ(panelsHost.reports.size(), 1u);
}

TEST_F(ChatPanelTest, ButtonsOfRowsTheLogNoLongerHoldsDoNothing) {
    app().addChatText("hi", "Bob", 1200, 1);
    app().addChatText("yo", "Cy", 1200, 1);
    // Without this the challenge could stop at the tip, and the missing invitation would say
    // nothing about the outdated row.
    app().setUserGroup(VornMenuChat::kTipUserGroup);
    SoundMenuItem* report = rowButton(2, "report.png");
    SoundMenuItem* challenge = rowButton(2, "revenge.png");
    ASSERT_NE(report, nullptr);
    // The log is emptied without the rows being rebuilt.
    app().setPVornMenu(nullptr);
    app().clearChat();
    // The buttons still carry index 2, which the emptied log no longer has. The handlers must
    // check that before reading the sender.
    chat->onReport(report);
    chat->onChallenge(challenge);
    EXPECT_TRUE(panelsHost.reports.empty());
    EXPECT_TRUE(panelsHost.published.empty());
    EXPECT_TRUE(rig->logged("no longer matches"));
}

TEST_F(ChatPanelTest, CleanUpRemovesThePanelAndLaterCallsAreHarmless) {
    app().addChatText("hi", "Bob", 1200, 1);
    menu->cleanUpChat();
    EXPECT_EQ(chat->getPanel(), nullptr);
    EXPECT_TRUE(EngineTestRig::findAll<DragLayer>(menu).empty());
    // With the panel gone, refreshing, resting, expanding and a newly arriving line must find
    // nothing to work on and return quietly.
    menu->refreshChat();
    menu->chatMessageSent();
    chat->chatExpand(nullptr);
    app().addChatText("later", "Cy", 1200, 1);
    // Expanding normally disables the main menu, so finding it enabled shows that the call above
    // stopped before changing anything.
    EXPECT_FALSE(menu->getMainMenu()->getDisabled());
}

}  // namespace
