/*
 * Drives a live manager through joining and leaving the world channel, hearing other players'
 * presence messages and taking server-time replies, with recording services in place of a network.
 * Each test feeds in message text or calls a confirmation itself, then checks the lists the
 * services filled, the manager's answers or the captured log. The services are not bound to a
 * platform here, so a join or a time check gets no reply until the test delivers one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Classes/live/VornLiveManager.h"
#include "engine/Log.h"
#include "tests/live/RecordingLiveServices.h"
#include "tests/live/RecordingLobby.h"

namespace {

class Presence : public ::testing::Test {
protected:
    Presence() {
        services.app.setMyFacebookName("Ann");
        services.app.setMyFacebookID("100200300400");
        services.app.setRanking(2500);
        services.app.setCurrentSkin(3);
        services.friends = {"555666777"};
        engine::setLogSink([this](const std::string&, const std::string& line) { logLines.push_back(line); });
    }
    // The sink holds a pointer to this fixture, so it is removed before logLines is destroyed.
    ~Presence() override { engine::setLogSink(nullptr); }

    bool logged(const std::string& line) const {
        for (const std::string& l : logLines) {
            if (l.find(line) != std::string::npos) return true;
        }
        return false;
    }

    void receiveWorld(const std::string& message) { manager.liveData(message, "world"); }

    RecordingLiveServices services;
    // Keeps working on the services above, which are therefore declared first and destroyed after
    // it.
    VornLiveManager manager{services};
    std::vector<std::string> logLines;
};

TEST_F(Presence, JoiningTheWorldOnceAndAnnouncingOnTheConfirmation) {
    manager.joinWorld(false);
    // A second join before the confirmation must not ask for the channel again.
    manager.joinWorld(false);
    EXPECT_EQ(services.joined, std::vector<std::string>{"world"});
    EXPECT_TRUE(services.sent.empty());
    manager.connectedToChannel("world");
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].message, "w,100200300400,Ann,2500,3,Ann");
    // Already in the world, joinWorld(true) repeats the announcement without a new join; the list
    // of joins stays at one.
    manager.joinWorld(true);
    EXPECT_EQ(services.sent.size(), 2u);
    EXPECT_EQ(services.joined.size(), 1u);
    manager.leaveWorld();
    EXPECT_EQ(services.left, std::vector<std::string>{"world"});
    EXPECT_FALSE(manager.isInWorld());
}

TEST_F(Presence, AFriendIsAnsweredAndAnnouncedOnce) {
    receiveWorld("w,555666777,Bob Stone,1800,4,Bob");
    receiveWorld("w,555666777,Bob Stone,1800,4,Bob");
    // Both announcements get a reply and a chat line, but the banner appears only for the first,
    // while the friend is not yet known to be online.
    ASSERT_EQ(services.sent.size(), 2u);
    EXPECT_EQ(services.sent[0].message, "y,100200300400,Ann,2500,3");
    EXPECT_EQ(services.onlineBanners, std::vector<std::string>{"Bob Stone/1800/4"});
    int ranking = 0;
    int skin = 0;
    EXPECT_TRUE(manager.isFriendOnline("555666777", ranking, skin));
    EXPECT_EQ(ranking, 1800);
    EXPECT_EQ(skin, 4);
    ASSERT_EQ(services.chat.size(), 2u);
    EXPECT_EQ(services.chat[0].text, "Joined World");
    EXPECT_EQ(services.chat[0].name, "Bob");
}

TEST_F(Presence, AFriendsReplyAnnouncesWithoutAnswering) {
    receiveWorld("y,555666777,Bob Stone,1800,12");
    EXPECT_TRUE(services.sent.empty());
    // The skin of 12 in the reply reaches the banner as driver 0, whereas the 4 in the test above
    // passes through unchanged.
    EXPECT_EQ(services.onlineBanners, std::vector<std::string>{"Bob Stone/1800/0"});
    EXPECT_TRUE(services.chat.empty());
}

TEST_F(Presence, StrangersOnlyJoinTheChat) {
    receiveWorld("w,999888777,Cy,700,2,Cy");
    // This message ends in a comma with no chat name after it, so it adds no second chat line.
    receiveWorld("w,999888777,Cy,700,2,");
    EXPECT_TRUE(services.sent.empty());
    EXPECT_TRUE(services.onlineBanners.empty());
    ASSERT_EQ(services.chat.size(), 1u);
    EXPECT_EQ(services.chat[0].trophies, 700);
    int ranking = 0;
    int skin = 0;
    EXPECT_FALSE(manager.isFriendOnline("999888777", ranking, skin));
}

TEST_F(Presence, ReturningAfterFiveMinutesClearsTheFriendsList) {
    const struct {
        long away;
        bool cleared;
    } cases[] = {{299, false}, {300, true}};
    for (const auto& c : cases) {
        // A new manager for each case starts with no friends online. The services are shared by
        // the cases, so their clear count and the log are reset by hand.
        VornLiveManager fresh(services);
        services.chatClears = 0;
        logLines.clear();
        fresh.liveData("w,555666777,Bob Stone,1800,4,Bob", "world");
        // With the local clock at 1000, the close times are 701 and 700.
        services.app.setLastAppCloseTime(static_cast<int32_t>(services.localSeconds - c.away));
        fresh.joinWorld(false);
        int ranking = 0;
        int skin = 0;
        EXPECT_EQ(fresh.isFriendOnline("555666777", ranking, skin), !c.cleared) << c.away;
        EXPECT_EQ(services.chatClears, c.cleared ? 1 : 0) << c.away;
        EXPECT_EQ(logged("Clearing Friends list."), c.cleared) << c.away;
        EXPECT_EQ(logged("Fast App Switch detected. Keeping Friends list."), !c.cleared) << c.away;
    }
}

TEST_F(Presence, WithoutAFacebookIdNothingIsCleared) {
    services.app.setMyFacebookID("");
    // This close time lies 1000 seconds back, past the limit of 300, yet neither branch logs
    // anything and the join still goes out.
    services.app.setLastAppCloseTime(0);
    manager.joinWorld(false);
    EXPECT_EQ(services.chatClears, 0);
    EXPECT_FALSE(logged("Clearing Friends list."));
    EXPECT_FALSE(logged("Fast App Switch"));
    EXPECT_EQ(services.joined, std::vector<std::string>{"world"});
}

TEST_F(Presence, SyncedTimeFollowsTheLocalClockFromTheCheck) {
    RecordingLobby* lobby = new RecordingLobby();
    manager.joinPrivateGame("555666777", lobby, false);
    // The server counts ten million ticks a second: 1.0e17 ticks become 1.0e10 seconds, and the
    // one second added to the local clock below is added to that.
    manager.recvTimeLatencyTest(0.0, 1.0e17);
    services.localSeconds += 1;
    EXPECT_DOUBLE_EQ(manager.getTimeNow(), 1.0e10 + 1.0);
    EXPECT_EQ(manager.getMyLiveID(), 200300400);  // the last nine digits
    EXPECT_EQ(services.joined.back(), "555666777");
    // The manager outlives the lobby, so it lets go of its pointer before the test releases the
    // screen.
    manager.setLoadingScreenNULL();
    lobby->release();
}

TEST_F(Presence, AServerTimeBeyondTheDrawClockIsNoConnection) {
    RecordingLobby* lobby = new RecordingLobby();
    manager.findNewGame(lobby);
    manager.recvTimeLatencyTest(0.0, 1.0e17);
    // The same server time that a private game accepts above ends a public search: the error is
    // the only text and no draw timer is started.
    manager.connectedToChannel("lobby");
    EXPECT_EQ(lobby->texts, std::vector<std::string>{"Error: No Internet Connection"});
    EXPECT_TRUE(services.timers.empty());
    manager.setLoadingScreenNULL();
    lobby->release();
}

TEST_F(Presence, NoServerTimeIsNoConnection) {
    RecordingLobby* lobby = new RecordingLobby();
    // NaN is in the list because it compares false with every number, so a plain "not above zero"
    // check and its opposite treat it differently. The 0.5 is positive but less than one tick.
    for (double serverTime : {0.0, 0.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        lobby->texts.clear();
        manager.findNewGame(lobby);
        manager.recvTimeLatencyTest(0.0, serverTime);
        EXPECT_EQ(lobby->texts, std::vector<std::string>{"Error: No Internet Connection"}) << serverTime;
    }
    EXPECT_TRUE(services.joined.empty());
    manager.setLoadingScreenNULL();
    lobby->release();
}

}  // namespace
