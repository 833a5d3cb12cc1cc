/*
 * Runs whole searches with one or more clients that talk through a shared in-process hub. Time is
 * the fixture's serverSeconds: runUntil moves it in frames and passes it to each client, and
 * nothing waits on a real clock. Clients search for a common goal time on a five-second boundary,
 * publish a number in the lobby around it, and sort the numbers to find their room and place.
 * Those without a full group of four try again and end in a race against bots. Tests add clients
 * and set their state before searchAll, then step to a moment and look.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/live/LivePlayer.h"
#include "tests/live/BusLiveClient.h"
#include "tests/live/RecordingRace.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Several clients on one in-process hub whose clock the test moves.
class Matchmaking : public ::testing::Test {
protected:
    // The hub reads the clock through this lambda on each call, so moving serverSeconds moves its
    // time as well. The field is declared before hub and therefore has its value by then.
    Matchmaking() : hub(std::make_shared<host::LocalLiveHub>([this] { return serverSeconds; })) {
        // Fixes the random draws, so that a test sees the same numbers in each run.
        srand48(7);
    }

    // The skew is how many seconds the client's clock runs ahead of the server. The returned
    // reference stays valid when more clients are added, because the vector holds pointers.
    BusLiveClient& addClient(double skew = 0.0) {
        const std::string uuid = "racer" + std::to_string(clients.size() + 1);
        clients.push_back(std::make_unique<BusLiveClient>(hub, uuid, skew));
        return *clients.back();
    }

    void addClients(int count, double skew = 0.0) {
        for (int i = 0; i < count; ++i) addClient(skew);
    }

    void searchAll() {
        for (auto& client : clients) {
            // The local clock is set before the search starts, as no frame has to have run by
            // then.
            client->services.localSeconds = static_cast<long>(std::floor(serverSeconds + client->skew));
            client->manager.findNewGame(client->lobby);
        }
    }

    void runUntil(double until) {
        // The target is an absolute time, not a duration. The clock stops on it or up to one frame
        // past it, and a target already reached does nothing.
        while (serverSeconds < until) {
            serverSeconds += kFrame;
            for (auto& client : clients) client->frame(serverSeconds, kFrame);
        }
    }

    // Levels start at 1, so 0 stands for a race that has not started.
    static int level(const BusLiveClient& client) {
        return client.lobby->levels.empty() ? 0 : client.lobby->levels.back();
    }

    double serverSeconds = 1000.2;
    std::shared_ptr<host::LocalLiveHub> hub;
    std::vector<std::unique_ptr<BusLiveClient>> clients;
};

TEST_F(Matchmaking, TheNextFiveSecondBoundaryIsTheGoalTime) {
    BusLiveClient& client = addClient();
    searchAll();
    runUntil(1000.25);
    EXPECT_EQ(client.manager.getGoalTime(), 1005);
    ASSERT_FALSE(client.services.timers.empty());
    // 1005 - 1000.2 is 4.8 seconds, and the tolerance covers the one frame that may pass before
    // the timer is set.
    EXPECT_NEAR(client.services.timers.back().seconds, 4.8, 0.02);
}

TEST_F(Matchmaking, FourSearchingClientsMeetInOneRoom) {
    addClients(4);
    searchAll();
    runUntil(1010.0);
    std::vector<int> ids;
    for (auto& client : clients) {
        EXPECT_EQ(client->manager.getMyChannel(), "1005_1");
        EXPECT_EQ(client->manager.getLivePlayers().size(), 4u);
        ASSERT_NE(client->manager.getMyLivePlayer(), nullptr);
        EXPECT_EQ(client->manager.getMyLivePlayer()->getUniqueID(), client->services.clientId);
        // Each client works out the level from the goal time, without a message: 1005 / 5 is 201,
        // 201 % 12 is 9, plus 1 gives level 10.
        EXPECT_EQ(level(*client), 1005 / 5 % 12 + 1);
        EXPECT_EQ(client->manager.getLoadingScreen(), nullptr);
        EXPECT_EQ(client->lobby->getCardCount(), 4);
        ids.push_back(client->manager.getMyLiveID());
    }
    // Who gets which place depends on the numbers drawn, so only the set of places is compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Matchmaking, LeftoversRetryAndFallBackToBotRaces) {
    // Seven clients fill one room of four; the other three can never make up a second one.
    addClients(7);
    searchAll();
    runUntil(1030.0);
    int inRoom = 0;
    int inBotRace = 0;
    for (auto& client : clients) {
        if (client->manager.getMyChannel() == "1005_1") {
            ++inRoom;
            EXPECT_FALSE(client->manager.isBotGame());
        } else if (client->manager.isBotGame()) {
            ++inBotRace;
            EXPECT_EQ(client->manager.getAttempts(), 3);
            EXPECT_EQ(client->manager.getLivePlayers().size(), 4u);
            EXPECT_EQ(client->manager.getMyLiveID(), 1);
            EXPECT_EQ(client->services.events.back(), "Bot Game");
        }
        EXPECT_GE(level(*client), 1);
        EXPECT_LE(level(*client), 12);
    }
    // A client that is in neither the room nor a bot race is counted nowhere, so the two totals
    // also show that nobody is stuck.
    EXPECT_EQ(inRoom, 4);
    EXPECT_EQ(inBotRace, 3);
}

TEST_F(Matchmaking, PlayersWithMorePlaysRetryLonger) {
    BusLiveClient& client = addClient();
    // With 120 plays the search goes on for eight attempts, not the three of the test above.
    client.services.app.setPlays(120);
    searchAll();
    runUntil(1040.0);
    EXPECT_FALSE(client.manager.isBotGame());
    runUntil(1060.0);
    EXPECT_TRUE(client.manager.isBotGame());
    EXPECT_EQ(client.manager.getAttempts(), 8);
}

TEST_F(Matchmaking, ASplitAtABoundaryMeetsOnTheRetry) {
    addClients(2, 0.0);
    addClients(2, 0.9);
    // With 0.9 seconds of skew this reads 1004.99, so the first frame takes those clients past
    // 1005 and they aim for 1010, while the others still aim for 1005.
    serverSeconds = 1004.09;
    searchAll();
    runUntil(1004.5);
    EXPECT_EQ(clients[0]->manager.getGoalTime(), 1005);
    EXPECT_EQ(clients[2]->manager.getGoalTime(), 1010);
    // The first pair finds no full group at 1005 and tries again for 1010, where the second pair
    // is waiting.
    runUntil(1016.0);
    for (auto& client : clients) {
        EXPECT_EQ(client->manager.getMyChannel(), "1010_1");
        EXPECT_EQ(client->manager.getLivePlayers().size(), 4u);
    }
}

TEST_F(Matchmaking, SkewedGroupsFormSeparateRooms) {
    addClients(4, 0.0);
    addClients(4, 0.9);
    serverSeconds = 1004.09;
    searchAll();
    runUntil(1016.0);
    for (int i = 0; i < 8; ++i) {
        // Here each side of the boundary has four clients of its own, so neither has to retry.
        const char* expected = i < 4 ? "1005_1" : "1010_1";
        EXPECT_EQ(clients[i]->manager.getMyChannel(), expected) << i;
        EXPECT_EQ(clients[i]->manager.getLivePlayers().size(), 4u) << i;
    }
}

TEST_F(Matchmaking, ARoomShortOfRacersIsRacedByThoseWhoCame) {
    addClients(4);
    searchAll();
    runUntil(1007.0);
    // By now this client's number for 1005 is out. The others still count it and form the room,
    // but its racer does not turn up.
    clients[3]->manager.abortFindGame();
    runUntil(1012.0);
    BusLiveClient& first = *clients[0];
    ASSERT_EQ(first.manager.getMyChannel(), "1005_1");
    EXPECT_EQ(first.manager.getLivePlayers().size(), 3u);
    EXPECT_NE(first.manager.getLoadingScreen(), nullptr);
    // With three racers present this starts the race with the level of the room, not a bot race.
    first.manager.abortRoom();
    EXPECT_EQ(level(first), 1005 / 5 % 12 + 1);
    EXPECT_EQ(first.manager.getLoadingScreen(), nullptr);
    EXPECT_FALSE(first.manager.isBotGame());
}

TEST_F(Matchmaking, ARoomWithOnlyThePlayerTurnsIntoABotRace) {
    BusLiveClient& client = addClient();
    client.manager.findNewGame(client.lobby);
    // Places the client in a room by hand, with no peers to sort against. Its own join, coming
    // back through the hub, makes the single racer counted below.
    client.manager.setMyChannel("1005_1");
    client.manager.setMyLiveID(1);
    client.services.joinChannel("1005_1");
    runUntil(1001.0);
    ASSERT_EQ(client.manager.getLivePlayers().size(), 1u);
    client.manager.abortRoom();
    EXPECT_TRUE(client.manager.isBotGame());
    EXPECT_EQ(client.services.left.back(), "lobby");
    // The room has to be left too, but the lobby is the last entry, so the list is searched.
    EXPECT_NE(std::find(client.services.left.begin(), client.services.left.end(), "1005_1"),
              client.services.left.end());
    EXPECT_EQ(client.lobby->levels.size(), 1u);
}

TEST_F(Matchmaking, AnAbortedSearchLeavesTheLobby) {
    BusLiveClient& client = addClient();
    searchAll();
    runUntil(1001.0);
    client.manager.abortFindGame();
    // Goes past the goal time of 1005, when a search still running would have published its
    // number.
    runUntil(1010.0);
    EXPECT_EQ(client.services.left.back(), "lobby");
    EXPECT_TRUE(client.manager.getMyChannel().empty());
    EXPECT_TRUE(client.services.sentOn("lobby").empty());
}

TEST_F(Matchmaking, NoServerTimeStopsTheSearchWithAMessage) {
    BusLiveClient& client = addClient();
    // A server time of zero counts as no answer. The search ends inside findNewGame, so no frame
    // is run.
    serverSeconds = 0.0;
    searchAll();
    EXPECT_EQ(client.lobby->getStatusText(), "Error: No Internet Connection");
    EXPECT_TRUE(client.services.joined.empty());
}

TEST_F(Matchmaking, TheBotShareSendsEverySearchToABotRace) {
    BusLiveClient& client = addClient();
    // A share of 1 leaves nothing to chance: the bot race is set up during findNewGame, before a
    // lobby is joined.
    client.services.app.setBotGamePercentage(1.0f);
    searchAll();
    EXPECT_TRUE(client.manager.isBotGame());
    EXPECT_TRUE(client.services.joined.empty());
    const auto& racers = client.manager.getLivePlayers();
    ASSERT_EQ(racers.size(), 4u);
    // The player takes the first seat under the ID "1", and the bots follow with "2" to "4" and
    // rising rankings.
    EXPECT_EQ(racers[0]->getUniqueID(), "1");
    EXPECT_FALSE(racers[0]->getMyBot());
    EXPECT_EQ(racers[1]->getCarSkin(), 12);
    EXPECT_EQ(racers[1]->getPlayerRanking(), 100);
    EXPECT_GE(racers[2]->getPlayerRanking(), 1000);
    EXPECT_LT(racers[2]->getPlayerRanking(), 2000);
    EXPECT_GE(racers[3]->getPlayerRanking(), 2000);
    EXPECT_LT(racers[3]->getPlayerRanking(), 3000);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(racers[i]->getMyBot());
        EXPECT_EQ(racers[i]->getUniqueID(), std::to_string(i + 1));
        EXPECT_EQ(racers[i]->getFacebookName().size() >= 3, true);
    }
}

TEST_F(Matchmaking, ABotRaceStartsOnItsOwnReadyMessageWithoutPublishing) {
    BusLiveClient& client = addClient();
    client.services.app.setBotGamePercentage(1.0f);
    RecordingRace race;
    searchAll();
    client.manager.setRaceListener(&race);
    client.services.sent.clear();
    client.manager.sendReadyMessage();
    // No other client has to be ready, so the race starts within the call.
    EXPECT_EQ(race.calls, std::vector<std::string>{"start 5"});
    client.manager.sendEndGameMessage(61.5);
    client.manager.positionUpdate("p,1,2,3");
    client.manager.sendChatMessage("gg", true);
    EXPECT_TRUE(client.services.sent.empty());
    // Weapons are the exception: this one is published even in a bot race, on the race's own
    // channel.
    client.manager.fireNoTargetWeapon(2);
    ASSERT_EQ(client.services.sent.size(), 1u);
    EXPECT_EQ(client.services.sent[0].channel, client.manager.getMyChannel());
}

// An empty channel and a liveID of 0 describe a client that got no room and tries again.
struct LobbyNumbersCase {
    const char* name;
    std::vector<int> peers;
    const char* channel;
    int liveID;
};

// The player's own number is below 10,000 (level 100 and above), so negative
// numbers of peers come before it and numbers of 10,000 and more after it.
TEST_F(Matchmaking, RoomsOfFourFromTheSortedLobbyNumbers) {
    // The place is the client's position among the sorted numbers, and each four places make a
    // room. Behind four lower numbers it is fifth, in room 2, and its live ID is 5, not 1. With
    // seven numbers the second group has only three, so it retries.
    const LobbyNumbersCase cases[] = {
        {"fourth of four", {-3, -2, -1}, "1005_1", 4},
        {"first of four", {10001, 10002, 10003}, "1005_1", 1},
        {"fifth of eight", {-4, -3, -2, -1, 10001, 10002, 10003}, "1005_2", 5},
        {"fifth of seven retries", {-4, -3, -2, -1, 10001, 10002}, "", 0},
        {"alone retries", {}, "", 0},
        {"numbers of another goal time do not count", {}, "", 0},
        {"same number as a peer takes its first place", {}, "1005_1", 2},
    };
    for (const LobbyNumbersCase& c : cases) {
        // Old clients must go before the clock is turned back, or they would take part in the next
        // case. Each case then aims for 1005 again.
        clients.clear();
        serverSeconds = 1000.2;
        BusLiveClient& client = addClient();
        client.services.app.setRanking(10000);
        searchAll();
        // Just past the goal time the client's own number is out, but the lobby is not yet
        // evaluated, so the peers' numbers still count.
        runUntil(1005.1);
        std::vector<int> peers = c.peers;
        if (std::string(c.name).find("same number") != std::string::npos) {
            const std::string own = client.services.sentOn("lobby");
            // Takes the text after the last comma of the client's lobby message; atoi skips the
            // blank in front of the number.
            const int mine = atoi(own.c_str() + own.rfind(',') + 1);
            // Sorted, the own number stands at places 2 and 3, and the client has to take 2.
            peers = {-1, mine, 20000};
        }
        for (int number : peers) hub->publish("lobby", "r, 1005, " + std::to_string(number));
        if (std::string(c.name).find("another goal") != std::string::npos) {
            // If these were counted, the client would be fourth of four and get a room instead of
            // a retry.
            for (int number : {-3, -2, -1}) hub->publish("lobby", "r, 1010, " + std::to_string(number));
        }
        runUntil(1008.5);
        EXPECT_EQ(client.manager.getMyChannel(), c.channel) << c.name;
        if (c.liveID > 0) {
            EXPECT_EQ(client.manager.getMyLiveID(), c.liveID) << c.name;
        } else {
            EXPECT_EQ(client.manager.getAttempts(), 1) << c.name;
        }
    }
}

// Without a cut a number drawn from 0 to 2^31 - 1 is below 50,000 with a
// chance of 1 in 40,000, so each cut shows in every one of these draws.
TEST_F(Matchmaking, LobbyNumbersShrinkWithLevelAndAttempts) {
    // A first draw stays below 50,000 at 3,500 trophies and below 10,000 at 15,000. By the third
    // draw the limit is 10,000 whatever the trophies.
    const struct {
        int trophies;
        int draw;
        int limit;
    } cases[] = {{3500, 1, 50000}, {15000, 1, 10000}, {0, 3, 10000}, {3500, 3, 10000}};
    for (const auto& c : cases) {
        // The generator is not seeded again, so the repeats see different draws.
        for (int repeat = 0; repeat < 5; ++repeat) {
            clients.clear();
            serverSeconds = 1000.2;
            BusLiveClient& client = addClient();
            client.services.app.setRanking(c.trophies);
            client.services.app.setPlays(50);
            searchAll();
            // Stops one second after the goal time of the wanted draw: 1006 for the first, 1016
            // for the third, whose goal is 1015.
            runUntil(1001.0 + 5.0 * c.draw);
            const std::string sent = client.services.sentOn("lobby");
            ASSERT_FALSE(sent.empty());
            const int number = atoi(sent.c_str() + sent.rfind(", ") + 2);
            EXPECT_GE(number, 0);
            EXPECT_LT(number, c.limit) << c.trophies << " draw " << c.draw;
        }
    }
}

}  // namespace
