/*
 * Checks the racer cards of the lobby in two ways. The rules for badge, place and name are called
 * directly with tables of inputs, without a lobby. The fixture tests then open real lobbies and
 * read the cards back from the node tree, expecting the same places and names there, and follow
 * the cards through clearing and through a peer's join.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/LobbyRacerCard.h"
#include "Classes/live/VornLiveManager.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using testing_support::EngineTestRig;

// A player whose names are the caller's and whose other values are fixed. The factory's raw
// pointer goes straight into a unique_ptr, so the record is freed with it.
std::unique_ptr<LivePlayer> record(const std::string& name, const std::string& fullName = "") {
    std::unique_ptr<LivePlayer> player(LivePlayer::livePlayer(7, name, 2, 5, 3, 1, 4100, "7"));
    player->setFullName(fullName);
    return player;
}

TEST(LobbyRacerCardRules, BadgeFrameByLevel) {
    // The levels stand in pairs on both sides of a limit: 24 and 25, 49 and 50, 99 and 100, 999
    // and 1000. A negative level gets the lowest badge.
    const struct {
        int level;
        const char* frame;
    } cases[] = {
        {0, "bluestar.png"},     {24, "bluestar.png"},   {25, "silver_name.png"}, {49, "silver_name.png"},
        {50, "gold_name.png"},   {99, "gold_name.png"},  {100, "blankstar.png"},  {999, "blankstar.png"},
        {1000, "blackstar.png"}, {4321, "blackstar.png"}, {-3, "bluestar.png"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(LobbyRacerCard::badgeFrameForLevel(c.level), c.frame) << c.level;
    }
}

TEST(LobbyRacerCardRules, SlotsFillTheLowerRowFirst) {
    const engine::Size window(480, 320);
    // Slots count from 1, and numbers outside 1 to 4 give the origin. At scale 1 the columns lie
    // 100 either side of the window's middle, 240, and the upper row 125 above 160. Scale 2
    // doubles these distances, not the middle: slot 4 is at 240 + 200 and 160 + 250.
    const struct {
        int n;
        float s;
        float x, y;
    } cases[] = {
        {1, 1, 140, 160}, {2, 1, 340, 160}, {3, 1, 140, 285}, {4, 1, 340, 285},
        {5, 1, 0, 0},     {0, 1, 0, 0},     {4, 2, 440, 410},
    };
    for (const auto& c : cases) {
        const engine::Point at = LobbyRacerCard::slotFor(c.n, window, c.s);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.n;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.n;
    }
    // The car's place is its slot lowered by 25, or by 45 for cars 3 and 14, times the scale: 160
    // - 25 = 135, 160 - 45 = 115, and 160 - 2 * 45 = 70.
    EXPECT_FLOAT_EQ(LobbyRacerCard::positionFor(1, 0, window, 1).y, 135);
    EXPECT_FLOAT_EQ(LobbyRacerCard::positionFor(1, 3, window, 1).y, 115);
    EXPECT_FLOAT_EQ(LobbyRacerCard::positionFor(2, 14, window, 2).y, 70);
}

TEST(LobbyRacerCardRules, NamesAddTheFullNameInFriendRoomsAndStayShort) {
    const std::string longName(70, 'x');
    // 57 ASCII bytes, then a two-byte character that would straddle the cut.
    const std::string accented = std::string(58, 'a') + "\xC3\xA9" + "b";
    // The text is held to 59 bytes in all. "Bob", the line break and the bracket take 5, so 54 of
    // the long full name remain and the closing bracket is lost. In the accented name byte 59 is
    // the first half of a two-byte character, so the whole character goes and 58 bytes are left.
    const struct {
        std::string name;
        std::string fullName;
        bool friendRoom;
        std::string shown;
    } cases[] = {
        {"Bob", "Bob Builder", false, "Bob"},
        {"Bob", "Bob Builder", true, "Bob\n(Bob Builder)"},
        {"Bob", "", true, "Bob\n()"},
        {longName, "", false, std::string(59, 'x')},
        {"Bob", longName, true, "Bob\n(" + std::string(54, 'x')},
        {accented, "", false, std::string(58, 'a')},
    };
    for (const auto& c : cases) {
        // The temporary record lives until the end of this statement, long enough for nameText to
        // read it.
        EXPECT_EQ(LobbyRacerCard::nameText(*record(c.name, c.fullName), c.friendRoom), c.shown) << c.name;
    }
}

class LobbyCards : public LobbyFixture {
protected:
    // A bot race: the own record and three bots, set up at once.
    LoadingLive* openBotRace() {
        app().setBotGamePercentage(1.0f);
        return openLobby(LobbyModePublic);
    }
};

TEST_F(LobbyCards, ABotRaceShowsFourCardsInTheirSlots) {
    LoadingLive* lobby = openBotRace();
    ASSERT_NE(lobby, nullptr);
    const auto& players = live().getLivePlayers();
    ASSERT_EQ(players.size(), 4u);
    ASSERT_EQ(lobby->getCards().size(), 4u);
    EXPECT_EQ(lobby->getCardCount(), 4);
    const float slotX[] = {140, 340, 140, 340};
    const float slotY[] = {160, 160, 285, 285};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::Node* card = lobby->getCards()[i];
        EXPECT_EQ(card->getParent(), lobby);
        const int car = players[i]->getCarSkin();
        // The test does not choose the cars, so the expected offset is worked out from the skin
        // each player got.
        const float offset = (car == 3 || car == 14) ? 45 : 25;
        EXPECT_FLOAT_EQ(card->getPosition().x, slotX[i]);
        EXPECT_FLOAT_EQ(card->getPosition().y, slotY[i] - offset);
        // Two wheels, the driver, the level number, the badge and the name.
        EXPECT_EQ(card->getChildren().size(), 6u);
        const auto labels = EngineTestRig::findAll<engine::LabelBMFont>(const_cast<engine::Node*>(card));
        ASSERT_EQ(labels.size(), 2u);
        // Children in drawing order: the name (z 0) under the level number (z 110).
        EXPECT_EQ(labels[0]->getString(), players[i]->getFacebookName());
        EXPECT_FLOAT_EQ(labels[0]->getPosition().y, -30) << "public rooms put the name 30 below";
        // The card shows the ranking in hundreds, cut to its last three digits: 4100 gives 41, and
        // 123456 gives 1234 and then 234.
        EXPECT_EQ(labels[1]->getString(), std::to_string(players[i]->getPlayerRanking() / 100 % 1000));
    }
    EXPECT_FALSE(lobby->getCountLabel()->isVisible());
    EXPECT_FALSE(lobby->getTipLabel()->isVisible());
}

TEST_F(LobbyCards, ClearingTheRacersRemovesEveryCard) {
    LoadingLive* lobby = openBotRace();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->getCards().size(), 4u);
    // A copy, because clearPlayers empties the lobby's own list.
    std::vector<engine::Node*> cards = lobby->getCards();
    for (engine::Node* card : cards) {
        // The extra reference keeps the card alive after the lobby lets go of it, so its parent
        // can still be read below. The release in the last loop gives it back.
        card->retain();
    }
    lobby->clearPlayers();
    EXPECT_TRUE(lobby->getCards().empty());
    EXPECT_EQ(lobby->getCardCount(), 0);
    for (engine::Node* card : cards) {
        EXPECT_EQ(card->getParent(), nullptr);
        card->release();
    }
}

TEST_F(LobbyCards, AFriendRoomCardNamesTheFullNameAndOutOfRangeLooksStillDraw) {
    LoadingLive* lobby = openLobby(LobbyModeFriendHost);
    ASSERT_NE(lobby, nullptr);
    // The own card is not there at once: the join has to come back from the service first, which
    // takes some frames.
    frames(3);
    ASSERT_EQ(lobby->getCards().size(), 1u) << "the own card from the echo of the own join";
    peerJoins(5, "Bob", 3, "Bob Builder");
    ASSERT_EQ(lobby->getCards().size(), 2u);
    const auto labels = EngineTestRig::findAll<engine::LabelBMFont>(lobby->getCards()[1]);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getString(), "Bob\n(Bob Builder)");
    EXPECT_EQ(labels[1]->getString(), "41");
    EXPECT_FLOAT_EQ(labels[0]->getPosition().y, -40) << "private rooms put the name 40 below";
    EXPECT_FLOAT_EQ(lobby->getCards()[1]->getPosition().y, 160 - 45);

    // Several values here lie far outside the usual range, negative ones among them. The card must
    // still be built with its full six children.
    std::unique_ptr<LivePlayer> odd(LivePlayer::livePlayer(9, "Odd", 99, -4, 400, 0, -700, "9"));
    engine::Sprite* card = LobbyRacerCard::cardFor(*odd, true, false, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getChildren().size(), 6u);
}

}  // namespace
