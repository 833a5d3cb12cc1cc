/*
 * Throws 20000 random messages at a joined client and checks after each one that its records still
 * keep their limits. Messages and channels are drawn from small tables that mix valid values with
 * broken ones, so some get past the first checks and reach deeper code.
 */
#include <cstdlib>
#include <string>

#include "Classes/live/LivePlayer.h"
#include "engine/Log.h"
#include "tests/live/LiveRoomFixture.h"

namespace {

// Random messages of every letter, built from fields that peers could send
// (numbers of any size, texts, separators, missing and extra fields), on
// every channel. None may crash the client or break what the room holds.
class LiveNoise : public LiveRoomFixture {
protected:
    std::string randomField() {
        static const char* const kFields[] = {
            "",      "0",     "1",      "2",   "3",         "4",        "-1",   "999",  "1001",
            "nan",   "inf",   "1e999",  "12abc", "99999999999", "-99999999999", "Eve", "Ann",
            "100200300400", "98765", "0042", " 7", "57.3", "@", ",", "lobby", "world",
        };
        return kFields[lrand48() % (sizeof kFields / sizeof kFields[0])];
    }

    std::string randomMessage() {
        static const char kLetters[] = "rjlszfpwycbeimdaq";
        // The size of the array counts the closing zero byte, hence the minus one.
        std::string message(1, kLetters[lrand48() % (sizeof kLetters - 1)]);
        // One message in four uses @, whichever separator its letter calls for.
        const char separator = lrand48() % 4 == 0 ? '@' : ',';
        const int fields = static_cast<int>(lrand48() % 12);
        for (int i = 0; i < fields; ++i) {
            message += separator;
            message += randomField();
        }
        return message;
    }

    std::string randomChannel() {
        // The room is listed three times, so about three messages in seven arrive there.
        static const char* const kChannels[] = {kRoom, kRoom, kRoom, "world", "lobby", "1005_2", ""};
        return kChannels[lrand48() % (sizeof kChannels / sizeof kChannels[0])];
    }
};

TEST_F(LiveNoise, RandomMessagesKeepTheRoomSound) {
    // A fixed seed repeats the same sequence, so a failure can be reproduced.
    srand48(11);
    engine::setLogToStderr(false);
    // Without the own record first, the checks on getMyLivePlayer would fail from the start.
    receiveOwnJoin();
    for (int i = 0; i < 20000; ++i) {
        receive(randomMessage(), randomChannel());
        const auto& racers = manager.getLivePlayers();
        // The player and three others.
        ASSERT_LE(racers.size(), 4u);
        ASSERT_NE(manager.getMyLivePlayer(), nullptr);
        ASSERT_EQ(manager.getMyLivePlayer()->getUniqueID(), "uuid-a");
        for (const LivePlayer* racer : racers) {
            ASSERT_GE(racer->getDriverSkin(), 0);
            ASSERT_LT(racer->getDriverSkin(), 9);
            ASSERT_GE(racer->getCarSkin(), 0);
            ASSERT_LT(racer->getCarSkin(), 19);
            // Names are capped at 19 characters, and a UTF-8 character takes up to 4 bytes.
            ASSERT_LE(racer->getFacebookName().size(), 19u * 4);
        }
        for (int level : lobby->levels) {
            ASSERT_GE(level, 1);
            ASSERT_LE(level, 12);
        }
        ASSERT_EQ(manager.getMyChannel(), kRoom);
    }
    engine::setLogToStderr(true);
}

}  // namespace
