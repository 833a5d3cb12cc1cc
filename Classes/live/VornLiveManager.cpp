/*
 * Runs an online race from the search for racers to the final order. A search checks the server
 * time, draws a number in the lobby channel at a moment all clients share, and moves each full
 * group into a room channel; failed draws can end in a race against bots. Incoming messages are
 * routed by first letter and channel to handlers that parse them before changing players_, the
 * owned list that standings re-sort in place. The lobby pointer is set on entering a search or
 * room and dropped once a level is handed over, so later events cannot set the race up again.
 */
#include "Classes/live/VornLiveManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sodium.h>

#include "Classes/app/ChatModeration.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/ModerationKeys.h"
#include "Classes/app/ModerationSignature.h"
#include "Classes/app/NumberText.h"
#include "Classes/app/PlayerName.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/live/GameLiveServices.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/LiveMessageReader.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LiveRaceListener.h"
#include "Classes/live/LoadingLive.h"
#include "engine/Log.h"
#include "engine/RandomSeed.h"

static_assert(VornLiveManager::kModeratorMarker == ChatModeration::kModeratorMarker,
              "one moderator marker for sending and receiving");

namespace {

const char kWorldChannel[] = "world";
const char kLobbyChannel[] = "lobby";

constexpr size_t kMaxMessageLength = LiveMessageFormat::kMaxLength;
// lrand48 returns 0 to 2147483647, so the product is at least 0 and below 1.
constexpr double kUniformScale = 1.0 / 2147483648.0;
constexpr double kServerTimeUnitsPerSecond = 10000000.0;
// The draw times are multiples of this. goalTimeLevel divides by the same 5 written out, so the
// two must change together or the levels stop stepping by one from draw to draw.
constexpr int kDrawSeconds = 5;
constexpr double kCollectSeconds = 3.0;
constexpr int kLevelCount = 12;
constexpr double kStartDelaySeconds = 7.0;
constexpr double kCountdownSeconds = 5.0;
constexpr long kFastSwitchSeconds = 298;
// Caps what one draw collects, so a flood of lobby numbers cannot grow the list without end.
constexpr size_t kMaxLobbyNumbers = 1024;
constexpr int kDriverCount = VornShopTables::kDriverCount;
constexpr int kCarCount = VornShopTables::kCarCount;
constexpr int kWheelCount = VornShopTables::kWheelCount;
constexpr int kFireCount = VornShopTables::kFireCount;

const char* const kBotNames[] = {
    "James",   "John",    "Robert",  "Michael", "William", "David",   "Richard", "Joseph",  "Thomas",
    "Charles", "Chris",   "Daniel",  "Matthew", "Anthony", "Mark",    "Donald",  "Steven",  "Paul",
    "Andrew",  "Joshua",  "Kenneth", "Kevin",   "Brian",   "George",  "Edward",  "Ronald",  "Timothy",
    "Jason",   "Jeffrey", "Ryan",    "Jacob",   "Gary",    "Nicholas", "Eric",   "Jonathan", "Stephen",
    "Larry",   "Justin",  "Scott",   "Brandon", "Benjamin", "Samuel", "Gregory", "Frank",   "Alex",
    "Raymond", "Patrick", "Jack",    "Dennis",  "Jerry",   "Tyler",   "Aaron",   "Jose",    "Adam",
    "Henry",   "Nathan",  "Douglas", "Zach",    "Peter",   "Kyle",    "Walter",  "Ethan",   "Jeremy",
    "Harold",  "Keith",   "Carl",    "Roger",   "Gerald",  "Christian", "Terry", "Sean",    "Arthur",
    "Austin",  "Noah",    "Lawrence", "Jesse",  "Joe",     "Bryan",   "Billy",   "Jordan",  "Albert",
    "Dylan",   "Bruce",   "Willie",  "Gabriel", "Alan",    "Juan",    "Logan",   "Wayne",   "Ralph",
    "Roy",     "Eugene",  "Randy",   "Vincent", "Russell", "Louis",   "Philip",  "Bobby",   "Johnny",
    "Bradley", "Mary",    "Patricia", "Jennifer", "Linda", "Elizabeth", "Barbara", "Susan", "Jessica",
    "Sarah",   "Karen",   "Nancy",   "Lisa",    "Betty",   "Margaret", "Sandra", "Ashley",  "Kimberly",
    "Emily",   "Donna",   "Michelle", "Dorothy", "Carol",  "Amanda",  "Melissa", "Deborah", "Stephanie",
    "Rebecca", "Sharon",  "Laura",   "Cynthia", "Kathleen", "Amy",    "Shirley", "Angela",  "Helen",
    "Anna",    "Brenda",  "Pamela",  "Nicole",  "Emma",    "Samantha", "Katherine", "Christine", "Debra",
    "Rachel",  "Catherine", "Carolyn", "Janet", "Ruth",    "Maria",   "Heather", "Diane",   "Virginia",
    "Julie",   "Joyce",   "Victoria", "Olivia", "Kelly",   "Christina", "Lauren", "Joan",   "Evelyn",
    "Judith",  "Megan",   "Cheryl",  "Andrea",  "Hannah",  "Martha",  "Jacqueline", "Frances", "Gloria",
    "Ann",     "Teresa",  "Kathryn", "Sara",    "Janice",  "Jean",    "Alice",   "Madison", "Doris",
    "Abigail", "Julia",   "Judy",    "Grace",   "Denise",  "Amber",   "Marilyn", "Beverly", "Danielle",
    "Theresa", "Sophia",  "Marie",   "Diana",   "Brittany", "Natalie", "Isabella", "Charlotte", "Rose",
    "Alexis",  "Kayla",   "Lily",    "Nora",
};
static_assert(sizeof kBotNames / sizeof kBotNames[0] == 202, "the bot name table holds 202 names");
constexpr int kDrawnBotNames = 200;
const char kBotNameLetters[] = "ABCDEFGHIJKLMNOPRSTUVWYZ";
// The string holds 24 letters plus its terminating zero; counting the letters alone keeps the zero
// from being drawn as an initial.
constexpr int kBotNameLetterCount = 24;

// A busy answer's seconds: a plain number of at most one race's busy time.
bool isBusySeconds(const std::string& text) {
    constexpr int kMostBusySeconds = 60;
    // The length is tested before atoi, so a long row of digits is refused without being
    // converted: "60" passes, "61" and "100" do not.
    return LiveMessageReader::isCanonicalNumber(text) && text.size() <= 2 && atoi(text.c_str()) <= kMostBusySeconds;
}

// The integer value of the last nine characters of a Facebook id.
int liveIDFromFacebookID(const std::string& id) {
    // Nine digits are at most 999999999, which fits an int. The id "100001234567890" gives
    // 234567890, a short id is used whole, and an empty one gives 0.
    const size_t start = id.size() > 9 ? id.size() - 9 : 0;
    return atoi(id.c_str() + start);
}

}  // namespace

// The game's manager seeds the generator when it is created (a fixed seed
// given before keeps it reproducible); managers made by tests do not.
VornLiveManager* VornLiveManager::sharedManager() {
    // The services are made first because the manager keeps a reference to them. Both are created
    // on the first call, and later calls return the same manager.
    static GameLiveServices* services = new GameLiveServices();
    static VornLiveManager* instance = [] {
        engine::RandomSeed::seedFromSystem();
        return new VornLiveManager(*services);
    }();
    return instance;
}

// The services are held by reference and not owned, so they must outlive the manager.
VornLiveManager::VornLiveManager(LiveServices& services) : services_(services) {}

VornLiveManager::~VornLiveManager() {
    // The list holds raw pointers it owns, so the records have to be deleted by hand.
    clearLivePlayers();
}

GameApplication* VornLiveManager::app() const {
    return services_.application();
}

std::string VornLiveManager::nickname() const {
    GameApplication* application = app();
    return application ? application->getMyFacebookName() : std::string();
}

std::string VornLiveManager::ownRacerName() const {
    const std::string name = nickname();
    if (!name.empty()) {
        return name;
    }
    char guest[16];
    // The number, 0 to 99, is drawn anew on each call, so a nameless player can get another name
    // next time. Take the name once where it has to stay the same.
    snprintf(guest, sizeof guest, "Guest %d", static_cast<int>(lrand48() % 100));
    return guest;
}

void VornLiveManager::publish(const std::string& message, const std::string& channel) {
    // Callers may pass on an empty message from the formatter, or the room channel while there is
    // no room; both end here without a send.
    if (message.empty() || channel.empty()) {
        return;
    }
    services_.publish(message, channel);
}

void VornLiveManager::publishOrLoopBack(const std::string& message) {
    if (message.empty()) {
        return;
    }
    // A bot game's channel is not joined, so its messages are handed to liveData as if they had
    // arrived. This nests: a ready message runs handleReady, which sends the start, which passes
    // through here again before the first call returns. The channel is copied so the reference
    // given to liveData holds even if handling the message changes m_MyChannel.
    if (isBotGame()) {
        const std::string channel = m_MyChannel;
        liveData(message, channel);
        return;
    }
    publish(message, m_MyChannel);
}

bool VornLiveManager::onGameChannel(const std::string& channel) const {
    // The empty test matters: without a room, a message with an empty channel name would otherwise
    // match the empty m_MyChannel.
    return !m_MyChannel.empty() && channel == m_MyChannel;
}

void VornLiveManager::setLobbyText(const std::string& text) {
    if (lobby_) {
        lobby_->updateText(text);
    }
}

// ---------------------------------------------------------------- channels

void VornLiveManager::joinLobby() {
    services_.joinChannel(kLobbyChannel);
}

void VornLiveManager::joinWorld(bool resend) {
    // A second join is not made. The caller can still ask for a new announcement; on a first join
    // that comes from connectedToChannel once the channel is up.
    if (inWorld_) {
        if (resend) {
            sendWorldMessage(false);
        }
        return;
    }
    GameApplication* application = app();
    long now = 0;
    if (application && !application->getMyFacebookID().empty() && services_.secondsNow(now)) {
        // A gap of 299 seconds since the app closed keeps the lists, since 299 - 1 is not above
        // 298, and a gap of 300 clears them. Without a Facebook id or a clock reading they are
        // kept.
        if (now - application->getLastAppCloseTime() - 1 > kFastSwitchSeconds) {
            engine::log("Clearing Friends list.");
            // These three lists are read with one shared index, so they must be cleared and filled
            // together.
            onlineFriends_.clear();
            friendRankings_.clear();
            friendSkins_.clear();
            services_.clearChat();
        } else {
            engine::log("Fast App Switch detected. Keeping Friends list.");
        }
    }
    services_.joinChannel(kWorldChannel);
    inWorld_ = true;
}

void VornLiveManager::leaveWorld() {
    if (inWorld_) {
        services_.leaveChannel(kWorldChannel);
    }
    inWorld_ = false;
}

// Joining is asynchronous, and each kind of channel continues its own work here: the lobby starts
// a draw, the world gets an announcement, the room gets the join message. A room that was left
// before its connection came through no longer matches and is ignored.
void VornLiveManager::connectedToChannel(const std::string& channel) {
    if (channel == kLobbyChannel) {
        findPlayers();
    } else if (channel == kWorldChannel) {
        sendWorldMessage(false);
    } else if (onGameChannel(channel)) {
        sendJoinMessage();
    }
}

void VornLiveManager::leaveGameChannel() {
    engine::log("LEAVE GAME CHANNEL");
    services_.clearRaceChat();
    // A bot game has a channel name but no joined channel, so there is nothing to leave. The name
    // is cleared last because leaving needs it; after that no message passes as a room message.
    if (!isBotGame() && !m_MyChannel.empty()) {
        services_.leaveChannel(m_MyChannel);
    }
    m_MyChannel.clear();
}

// ---------------------------------------------------------------- time

void VornLiveManager::sendTimeLatencyTest() {
    services_.checkTime();
}

// The step after findNewGame or joinPrivateGame: it stores the clock data, then joins the lobby
// for a public search or m_MyChannel for a private room. Bad server time ends the attempt with a
// text in the lobby and joins nothing.
void VornLiveManager::recvTimeLatencyTest(double latency, double serverTime) {
    if (!std::isfinite(serverTime) || serverTime < 1.0) {
        setLobbyText("Error: No Internet Connection");
        return;
    }
    // The abort flag counts for public searches alone. findNewGame clears it but joinPrivateGame
    // does not, so a flag left from an earlier search must not stop a private room.
    if (aborted_ && !m_PrivateGame) {
        return;
    }
    GameApplication* application = app();
    if (!m_PrivateGame) {
        const double draw = static_cast<double>(lrand48()) * kUniformScale;
        // getBotGamePercentage works as a fraction of 1: at 0.25, about one public search in four
        // goes straight to bots.
        if (application && draw < application->getBotGamePercentage()) {
            createBotGame();
            return;
        }
    }
    long now = 0;
    services_.secondsNow(now);
    latency_ = std::isfinite(latency) ? static_cast<float>(latency) : 0.0f;
    // Server time arrives in ten-millionths of a second: 50000000 units are 5 seconds.
    serverTime_ = serverTime / kServerTimeUnitsPerSecond;
    // Kept as the starting point for getTimeNow, which uses the device clock just for the time
    // passed since this check. A device clock that is an hour off therefore does no harm.
    localTimeAtCheck_ = now;
    engine::log("diff clock %f", serverTime_ - static_cast<double>(now));
    if (!m_PrivateGame) {
        joinLobby();
        return;
    }
    // The live ID has to be set before the channel is joined, because connectedToChannel sends it
    // in the join message. A revenge room draws it at random; a friend room derives it from the
    // Facebook id.
    if (randomId_) {
        m_MyLiveID = static_cast<int>(lrand48());
    } else {
        m_MyLiveID = liveIDFromFacebookID(application ? application->getMyFacebookID() : std::string());
    }
    engine::log("joining channel %s", m_MyChannel.c_str());
    services_.joinChannel(m_MyChannel);
}

double VornLiveManager::getTimeNow() {
    long now = 0;
    services_.secondsNow(now);
    // Half the measured latency stands for the answer's way back. With server time 1000, latency
    // 0.4 and 7 seconds passed on the device since the check, the result is 1007.2.
    return static_cast<double>(now - localTimeAtCheck_) + serverTime_ + static_cast<double>(latency_) * 0.5;
}

// ---------------------------------------------------------------- matchmaking

void VornLiveManager::enterSearchOrRoom(LoadingLive* lobby, bool privateGame) {
    lobby_ = lobby;
    m_PrivateGame = privateGame;
    started_ = false;
    collecting_ = false;
    attempts_ = 0;
    clearLivePlayers();
}

void VornLiveManager::findNewGame(LoadingLive* lobby) {
    enterSearchOrRoom(lobby, false);
    aborted_ = false;
    // The id is new for each search; together with the live ID it lets handleJoin tell this
    // client's own join from another client's.
    m_MyUUID = services_.uuid();
    sendTimeLatencyTest();
}

void VornLiveManager::joinPrivateGame(const std::string& channel, LoadingLive* lobby, bool revenge) {
    enterSearchOrRoom(lobby, true);
    // randomId_ also marks the room as a revenge room later on: full names are exchanged just
    // where it is false.
    randomId_ = revenge;
    levelSent_ = false;
    m_MyUUID = services_.uuid();
    // The channel must be stored before the time check, since the answer to that check joins
    // whatever m_MyChannel holds.
    m_MyChannel = channel;
    sendTimeLatencyTest();
    services_.logEvent("Private Game Join");
}

// Starts another race in the room already joined. Channel, live ID and client id stay as they are
// and no time check is made; the join message goes out at once so that the list, just emptied,
// fills again from the answers.
void VornLiveManager::joinPrivateGameRestart(LoadingLive* lobby) {
    enterSearchOrRoom(lobby, true);
    randomId_ = false;
    levelSent_ = false;
    sendJoinMessage();
}

void VornLiveManager::findPlayers() {
    // The steps of a draw run from timers and messages, so an aborted search is noticed at its
    // next step, and that step leaves the lobby.
    if (aborted_) {
        services_.leaveChannel(kLobbyChannel);
        return;
    }
    if (lobby_) {
        lobby_->clearPlayers();
    }
    const double now = getTimeNow();
    // The next multiple of five seconds, the same for all clients with the same server time. At
    // 1003.2 the goal is 1005 and the wait 1.8 seconds; at exactly 1005 the goal is 1010 and the
    // wait the full five.
    const double goal = std::floor(now / kDrawSeconds) * kDrawSeconds + kDrawSeconds;
    // Written as a negated range so that a NaN is refused too; it also keeps the cast to int below
    // within bounds.
    if (!(goal >= 0.0 && goal <= static_cast<double>(INT_MAX))) {
        engine::log("server time %f out of range", now);
        setLobbyText("Error: No Internet Connection");
        return;
    }
    goalTime_ = static_cast<int>(goal);
    const double wait = goal - now;
    engine::log("timeTowait %f GoalTime %d", wait, goalTime_);
    // Numbers from the draw before must go before collecting starts, or they would shift the
    // places of this one.
    lobbyNumbers_.clear();
    collecting_ = true;
    services_.randSendTimer(wait, false);
}

void VornLiveManager::lobbyRandSend() {
    if (aborted_) {
        services_.leaveChannel(kLobbyChannel);
        return;
    }
    // A timer may outlast the search that set it; without an open draw it must not send.
    if (!collecting_) {
        return;
    }
    engine::log("Go! (%d)", goalTime_);
    setLobbyText("Finding other players....");
    myRand_ = static_cast<int>(lrand48());
    GameApplication* application = app();
    const int level = application ? application->getRanking() / 100 : 0;
    // A lower number sorts earlier, and earlier places are the ones that fill rooms. From the
    // third draw on, or above level 99, the number stays below 10000; above level 29 it stays
    // below 50000; others use the full range.
    if (attempts_ > 1 || level > 99) {
        myRand_ %= 10000;
    } else if (level > 29) {
        myRand_ %= 50000;
    }
    // The own number is not put into the list here: it is counted when the channel delivers it
    // back, like those of the other clients.
    publish(LiveMessageFormat::lobbyRand(goalTime_, myRand_), kLobbyChannel);
    services_.randSendTimer(kCollectSeconds, true);
}

void VornLiveManager::lobbyRandRecv(const std::string& message) {
    if (aborted_) {
        services_.leaveChannel(kLobbyChannel);
        return;
    }
    LiveMessageReader reader(message, ',');
    const int goal = reader.nextInt();
    const int number = reader.nextInt();
    // A number belongs to the draw named by its goal time. One from a client on another
    // five-second mark is dropped, because the list has to hold the same draw for everyone who
    // sorts it.
    if (goal != goalTime_) {
        engine::log("RANDOM TIME DONT MATCH %d != %d", goal, goalTime_);
        return;
    }
    engine::log("RANDOM TIME  MATCH %d == %d", goal, goalTime_);
    if (lobbyNumbers_.size() < kMaxLobbyNumbers) {
        lobbyNumbers_.push_back(number);
    }
}

// How many failed draws are followed by another. With up to 10 plays the limit is 2, so the third
// failure brings bots; above 100 plays the limit is 7 and the eighth failure does.
int VornLiveManager::drawLimitForPlays() const {
    GameApplication* application = app();
    const int plays = application ? application->getPlays() : 0;
    if (plays > 100) return 7;
    if (plays > 50) return 6;
    if (plays > 25) return 5;
    if (plays > 10) return 3;
    return 2;
}

void VornLiveManager::lobbyRandComplete() {
    if (aborted_) {
        services_.leaveChannel(kLobbyChannel);
        return;
    }
    if (!collecting_) {
        return;
    }
    const int count = static_cast<int>(lobbyNumbers_.size());
    engine::log("STOP!! (%d)", count);
    if (lobby_) {
        lobby_->updateNumInLobby(count);
    }
    collecting_ = false;
    // No server assigns the rooms: clients that received the same numbers sort them into the same
    // order, and each reads its own place from that.
    std::sort(lobbyNumbers_.begin(), lobbyNumbers_.end());
    int index = 0;
    for (int i = 0; i < count; ++i) {
        engine::log("RANDOM NUMBER LIST %d %d", i, lobbyNumbers_[i]);
        if (lobbyNumbers_[i] == myRand_) {
            index = i;
            break;
        }
    }
    const int place = index + 1;
    // Places beyond the last full group are left over. With a room size of 4 and 10 numbers,
    // places 1 to 8 get rooms 1 and 2, while 9 and 10 draw again.
    if (count >= 1 && place <= (count / kRoomSize) * kRoomSize) {
        setLobbyText("Finding other players.......");
        char channel[32];
        // Each member of a group builds the same name by itself: for goal time 1005, room size 4
        // and index 5 it is "1005_2".
        snprintf(channel, sizeof channel, "%d_%d", goalTime_, index / kRoomSize + 1);
        m_MyChannel = channel;
        // Set before the room is joined, because the join message carries it. It is the place in
        // the whole draw, so in room 2 of size 4 the IDs run from 5 to 8.
        m_MyLiveID = place;
        services_.leaveChannel(kLobbyChannel);
        services_.joinChannel(m_MyChannel);
        services_.logEvent("Live Game Join");
        return;
    }
    setLobbyText("Finding other players");
    // Counts failures across the redraws of one search. findPlayers starts a new round without
    // resetting it, and lobbyRandSend favours a client once it is above 1.
    ++attempts_;
    if (attempts_ <= drawLimitForPlays()) {
        findPlayers();
    } else {
        createBotGame();
    }
}

int VornLiveManager::goalTimeLevel() const {
    // Turns the shared goal time into a level from 1 to 12 with no message: 1005 / 5 is 201, 201 %
    // 12 is 9, so level 10. The next draw gives 11.
    return static_cast<int>(goalTime_ / 5.0) % kLevelCount + 1;
}

// Hands the chosen level to the lobby exactly once: the pointer is dropped afterwards, so a
// further call just sorts. The format must take one int. Sorting by live ID first gives all
// clients the same order of racers.
void VornLiveManager::setUpRoom(int level, const char* logFormat) {
    sortByID();
    if (lobby_) {
        engine::log(logFormat, level);
        lobby_->setupDone(level);
    }
    lobby_ = nullptr;
}

// While the own record is missing, m_MyLivePlayer is null and each record counts as another racer.
// handleJoin relies on this to keep a place free for the own one.
int VornLiveManager::countOtherRacers() const {
    int count = 0;
    for (const LivePlayer* player : players_) {
        if (player != m_MyLivePlayer) {
            ++count;
        }
    }
    return count;
}

void VornLiveManager::abortRoom() {
    // At least two racers including this one race with whoever is there; otherwise bots take over.
    // The channel is left before createBotGame runs, because that function overwrites m_MyChannel.
    if (players_.size() < 2 || !m_MyLivePlayer) {
        leaveGameChannel();
        createBotGame();
        engine::log("ROOM ABORTED!(BOT)");
        return;
    }
    engine::log("ROOM ABORTED!");
    setUpRoom(goalTimeLevel(), "LIVE LEVEL %d");
}

std::string VornLiveManager::getRandomName(int) {
    const char* name = kBotNames[lrand48() % kDrawnBotNames];
    const char letter = kBotNameLetters[lrand48() % kBotNameLetterCount];
    char text[64];
    snprintf(text, sizeof text, "%s %c", name, letter);
    return text;
}

void VornLiveManager::addBot(int liveID, int driver, int car, int wheel, int fire, int trophies) {
    LivePlayer* bot = LivePlayer::livePlayer(liveID, getRandomName(), driver, car, wheel, fire, trophies,
                                             NumberText::decimal(liveID));
    bot->setMyBot(true);
    // The list owns the record from here. The lobby shows a card for the newest record alone, so
    // it must be told after each single push, not once at the end.
    players_.push_back(bot);
    if (lobby_) {
        lobby_->updatePlayers();
    }
}

// Looks drawn below the given bounds; the car from the first cars of the
// shop's order; trophies in steps of 100 above the base.
void VornLiveManager::addRandomBot(int liveID, int drivers, int cars, int wheels, int fires, int trophyBase) {
    // Each bound is a divisor and must be above 0, and cars may not exceed the length of carOrder.
    // With a base of 1000 the trophies run from 1000 to 1900.
    const int driver = static_cast<int>(lrand48() % drivers);
    const int car = VornShopTables::carOrder[lrand48() % cars];
    const int wheel = static_cast<int>(lrand48() % wheels);
    const int fire = static_cast<int>(lrand48() % fires);
    const int trophies = static_cast<int>(lrand48() % 10) * 100 + trophyBase;
    addBot(liveID, driver, car, wheel, fire, trophies);
}

void VornLiveManager::createBotGame() {
    GameApplication* application = app();
    // Bots need a lobby to hand the level to and a player to read looks from; without either,
    // nothing changes and the old records stay.
    if (!lobby_ || !application) {
        return;
    }
    clearLivePlayers();
    char channel[32];
    // The name is not joined anywhere. It exists so that messages looped back by publishOrLoopBack
    // pass the room test in liveData.
    snprintf(channel, sizeof channel, "%d_%d", goalTime_, static_cast<int>(lrand48()));
    m_MyChannel = channel;
    // The player gets the lowest ID and the bots 2, 3 and 4. handleReady lets the lowest ID send
    // the start, so this client starts its own race.
    m_MyLiveID = 1;

    const std::string name = ownRacerName();
    engine::log("MY NAME %s", name.c_str());
    LivePlayer* own = LivePlayer::livePlayer(1, name, application->getCurrentSkin(), application->getCurrentCar(),
                                             application->getCurrentWheel(), application->getCurrentFire(),
                                             application->getRanking(), "1");
    engine::log("CURRENT SKIN %d", application->getCurrentSkin());
    m_MyLivePlayer = own;
    players_.push_back(own);
    lobby_->updatePlayers();

    // The first bot has fixed looks and 100 trophies; the next two are drawn with 1000 to 1900 and
    // 2000 to 2900, so the strength of the field rises with the ID.
    addBot(2, 0, 12, 0, 0, 100);
    addRandomBot(3, 5, 9, 8, 7, 1000);
    addRandomBot(4, 6, 15, 16, 9, 2000);

    services_.leaveChannel(kLobbyChannel);
    const int level = static_cast<int>(lrand48() % kLevelCount) + 1;
    engine::log("LIVE LEVEL %d", level);
    if (lobby_) {
        // Comes after all four records are in the list, since the lobby goes on to set up the race
        // from here.
        lobby_->setupDone(level);
    }
    services_.logEvent("Bot Game");
    lobby_ = nullptr;
}

// ---------------------------------------------------------------- senders

// Names are sent as receivers show them, so a long name cannot keep the
// join (and with it the own record) from being sent.
void VornLiveManager::sendJoinMessage() {
    GameApplication* application = app();
    if (!application || m_MyChannel.empty()) {
        return;
    }
    // Private rooms are of two kinds, and this picks the one between friends; a revenge room has
    // randomId_ set and counts as no friend room.
    const bool friendRoom = m_PrivateGame && !randomId_;
    const std::string message = LiveMessageFormat::join(
        m_MyUUID, m_MyLiveID, PlayerName::cap(ownRacerName()), application->getCurrentSkin(),
        application->getCurrentCar(), application->getCurrentWheel(), application->getRanking(),
        application->getCurrentFire(), friendRoom, PlayerName::cap(application->getMyFullName()));
    engine::log("publish join %s", message.c_str());
    publish(message, m_MyChannel);
}

void VornLiveManager::sendReadyMessage() {
    publishOrLoopBack(LiveMessageFormat::ready(m_MyLiveID, getTimeNow()));
}

void VornLiveManager::sendStartGameMessage() {
    // The time named lies seven seconds ahead of the shared clock.
    publishOrLoopBack(LiveMessageFormat::startGame(getTimeNow() + kStartDelaySeconds));
}

void VornLiveManager::forceStart() {
    // started_ turns true when a start message is handled, not when one is sent. Several may
    // therefore go out, and handleStart acts on the first.
    if (started_) {
        return;
    }
    engine::log("FORCE START!");
    sendStartGameMessage();
}

// A room that needs a second level message gets the level it was given first,
// so every racer of the room loads the same track.
void VornLiveManager::sendLoadLevelPrivateGame() {
    if (!levelSent_) {
        levelSentValue_ = static_cast<int>(lrand48() % kLevelCount) + 1;
    }
    // Marks this client as the one that leads the room: applyRoomFullRule repeats the level to
    // late racers, and handleReady sends the start once enough racers are ready. The level itself
    // is not set up here; handleLoadLevel does that when the message arrives.
    levelSent_ = true;
    publish(LiveMessageFormat::loadLevel(levelSentValue_), m_MyChannel);
}

void VornLiveManager::sendEndGameMessage(double time) {
    if (m_MyLivePlayer) {
        // Stored directly because handleEndGame refuses a finish under the own live ID, so the
        // message sent below cannot set it.
        m_MyLivePlayer->setFinishTime(static_cast<float>(time));
    }
    publishOrLoopBack(LiveMessageFormat::endGame(m_MyLiveID, time));
}

void VornLiveManager::positionUpdate(const std::string& message) {
    // Bots have no receiver for positions. The length limit is the one liveData applies, so
    // nothing goes out that the other side would drop.
    if (isBotGame() || message.size() > kMaxMessageLength) {
        return;
    }
    publish(message, m_MyChannel);
}

void VornLiveManager::sendWorldMessage(bool reply) {
    GameApplication* application = app();
    if (!application) {
        return;
    }
    const std::string display =
        application->getMyFullName().empty() ? application->getMyFacebookName() : application->getMyFullName();
    // The announcement carries the nickname as an extra last field and the reply does not.
    // handleWorld uses that difference: a missing nickname means no "Joined World" line in the
    // chat.
    const std::string message =
        reply ? LiveMessageFormat::worldReply(application->getMyFacebookID(), display, application->getRanking(),
                                              application->getCurrentSkin())
              : LiveMessageFormat::world(application->getMyFacebookID(), display, application->getRanking(),
                                         application->getCurrentSkin(), application->getMyFacebookName());
    publish(message, kWorldChannel);
}

void VornLiveManager::sendChatMessage(const std::string& text, bool race) {
    GameApplication* application = app();
    if (!application) {
        return;
    }
    // The nickname is the sender shown beside the text, so without one the player is asked for it
    // and nothing is sent.
    if (application->getMyFacebookName().empty()) {
        services_.messageBox("You need a nickname first. Press Play.", "Need a name");
        return;
    }
    const std::string message = LiveMessageFormat::chat(race, application->getMyFacebookName(),
                                                        application->getRanking(), application->getCurrentSkin(), text);
    if (!race) {
        publish(message, kWorldChannel);
    } else if (!isBotGame()) {
        publish(message, m_MyChannel);
    }
}

void VornLiveManager::reportName(const std::string& name) {
    GameApplication* application = app();
    if (!application) {
        return;
    }
    // A moderator's report carries a marker where others carry their trophies. The marker alone
    // proves nothing to a receiver; handleReport checks the signature separately.
    const int value = application->getIsMod() ? kModeratorMarker : application->getRanking();
    const std::string message = LiveMessageFormat::report(name, application->getMyFacebookName(), value);
    // An empty message means the report could not be formed. Stopping here keeps a report that was
    // not sent from being noted as the player's own.
    if (message.empty()) {
        return;
    }
    application->chatModeration().noteOwnReport(PlayerName::asSent(name));
    publish(application->getIsMod() ? withModeratorSignature(message) : message, kWorldChannel);
}

// Appends the moderator's signature field when this device holds a signing
// key and the clock reads; without them the report goes out as an ordinary one.
std::string VornLiveManager::withModeratorSignature(const std::string& message) {
    std::vector<unsigned char> key;
    long now = 0;
    if (!ModerationKeys::loadSigningKey(key) || !services_.secondsNow(now)) {
        return message;
    }
    const std::string proof = ModerationSignature::sign(message, now, key);
    // The secret key is wiped as soon as it has signed, before any further work, so it does not
    // linger in freed memory.
    sodium_memzero(key.data(), key.size());
    const std::string signedMessage = message + "," + proof;
    // The proof is one more comma field, and it covers the text before that comma. If it is empty
    // or makes the message too long to be accepted, the unsigned report goes out instead.
    return proof.empty() || signedMessage.size() > LiveMessageFormat::kMaxLength ? message : signedMessage;
}

bool VornLiveManager::hasModeratorSignature(const std::string& message, const std::string& proof) {
    std::vector<unsigned char> key;
    long now = 0;
    // The tests run from cheap to costly: an ordinary report has no proof and ends at the first
    // one, without loading a key or reading the clock.
    return !proof.empty() && ModerationKeys::loadPublicKey(key) && services_.secondsNow(now) &&
           ModerationSignature::verify(message, proof, key, now);
}

// Without an own id there is no room to invite into: the friend room's
// channel is the inviter's Facebook id.
void VornLiveManager::sendInvite(const std::string& friendId) {
    GameApplication* application = app();
    if (!application || !LiveMessageReader::isCanonicalNumber(application->getMyFacebookID()) ||
        !LiveMessageReader::isCanonicalNumber(friendId)) {
        engine::log("Invite not sent: no friend room to invite into");
        return;
    }
    publish(LiveMessageFormat::invite(friendId, application->getMyFacebookID(), application->getMyFullName()),
            kWorldChannel);
}

void VornLiveManager::sendInviteRevenge(const std::string& nickname) {
    GameApplication* application = app();
    if (!application) {
        return;
    }
    // The block is tested before a room is drawn, so a blocked player keeps the earlier room
    // number and no invitation goes out.
    if (application->getSkinPowder()) {
        services_.messageBox(application->chatModeration().vsBlockedText(), "VS Blocked");
        return;
    }
    // Room 0 stands for no room: answers naming it are ignored.
    int room = 0;
    while (room == 0) {
        room = static_cast<int>(lrand48());
    }
    // Remembered along with the capped nickname so that handleDeclined can match an answer to this
    // challenge by both room and name.
    application->setMyRandomNumberRoom(room);
    challenged_ = PlayerName::cap(nickname);
    publish(LiveMessageFormat::revengeInvite(nickname, room, application->getMyFacebookName()), kWorldChannel);
    // The old lobby pointer is dropped before another lobby opens; the new one is set when that
    // lobby joins its room.
    lobby_ = nullptr;
    services_.openChallengeLobby();
}

void VornLiveManager::showGameInvite(const std::string& name, const std::string& id, bool revenge) {
    GameApplication* application = app();
    // The world channel also brings back the player's own messages; an invitation under the own
    // name is not shown.
    if (!application || name == application->getMyFacebookID() ||
        name == PlayerName::asSent(application->getMyFacebookName())) {
        return;
    }
    // A player in a race is not disturbed: the inviter gets the seconds left instead. The answer
    // names id, which is the room number for a challenge and the inviter's Facebook id for a
    // friend invitation, and handleDeclined on the other side looks for one of the two.
    if (application->getAvailableForRevenge() > 0) {
        if (busyReplyDue(name)) {
            publish(LiveMessageFormat::declinedBusy(id, application->getMyFacebookName(),
                                                    application->getAvailableForRevenge()),
                    kWorldChannel);
        }
        return;
    }
    services_.showNativeGameInvite(name, id, revenge);
}

// One busy answer per inviter in a while: invitations sent over and over
// while the player races do not make it publish as often.
bool VornLiveManager::busyReplyDue(const std::string& inviter) {
    long now = 0;
    services_.secondsNow(now);
    for (auto it = busyReplies_.begin(); it != busyReplies_.end();) {
        // Old entries go on each call, which keeps the map small. Entries from the future go as
        // well: if the device clock was set back, they would silence the answer until it caught
        // up. erase returns the next entry, so the loop does not step twice.
        it = now - it->second >= kBusyReplySeconds || it->second > now ? busyReplies_.erase(it) : std::next(it);
    }
    if (busyReplies_.count(inviter)) {
        return false;
    }
    busyReplies_[inviter] = now;
    return true;
}

void VornLiveManager::ignoreInvite(const std::string& id) {
    GameApplication* application = app();
    // "0" stands for no room, and an answer naming it would match no challenge.
    if (!application || id.empty() || id == "0") {
        return;
    }
    publish(LiveMessageFormat::declinedRejected(id, application->getMyFacebookName()), kWorldChannel);
}

void VornLiveManager::fireMissle(LivePlayer* target, bool stinger) {
    // A stinger needs no target, so its message carries the shooter's own live ID in that field,
    // as does a missile without one.
    const int targetID = stinger || !target ? m_MyLiveID : target->getLiveID();
    publish(LiveMessageFormat::missile(m_MyLiveID, targetID, stinger), m_MyChannel);
}

void VornLiveManager::fireNoTargetWeapon(int weapon) {
    publish(LiveMessageFormat::weapon(weapon, m_MyLiveID), m_MyChannel);
}

// ---------------------------------------------------------------- records

LivePlayer* VornLiveManager::getPlayerWithID(int id) const {
    for (LivePlayer* player : players_) {
        if (player->getLiveID() == id) {
            return player;
        }
    }
    return nullptr;
}

bool VornLiveManager::needToPlayBots(int) const {
    for (const LivePlayer* player : players_) {
        if (player->getMyBot()) {
            return true;
        }
    }
    return false;
}

void VornLiveManager::clearLivePlayers() {
    for (LivePlayer* player : players_) {
        delete player;
    }
    players_.clear();
    giveUps_.clear();
    standingsTime_ = 0.0f;
    // The own record was one of those just deleted, so the pointer to it must go too. The pending
    // give-ups refer to racers of the same race and are cleared with them.
    m_MyLivePlayer = nullptr;
}

void VornLiveManager::sortByID() {
    std::stable_sort(players_.begin(), players_.end(), compareByID);
}

bool VornLiveManager::isFriendOnline(const std::string& id, int& ranking, int& skin) const {
    for (size_t i = 0; i < onlineFriends_.size(); ++i) {
        if (onlineFriends_[i] == id) {
            // Index i means the same friend in all three lists. If the id is not found, ranking
            // and skin keep what the caller put in them.
            ranking = friendRankings_[i];
            skin = friendSkins_[i];
            return true;
        }
    }
    return false;
}

void VornLiveManager::inviteFriend(const std::string& id) {
    invitedFriends_.push_back(id);
}

bool VornLiveManager::isInvitedFriend(const std::string& id) {
    auto found = std::find(invitedFriends_.begin(), invitedFriends_.end(), id);
    if (found == invitedFriends_.end()) {
        return false;
    }
    // The entry is used up by the question: after one inviteFriend, the first call returns true
    // and the second false.
    invitedFriends_.erase(found);
    return true;
}

// ---------------------------------------------------------------- receiving

// The type letter decides; each letter acts only on the channel it belongs
// to, so a peer cannot reach a room it is not in.
void VornLiveManager::liveData(const std::string& message, const std::string& channel) {
    // Checked before anything is parsed; the test for an empty message is also what makes reading
    // message[0] valid.
    if (message.empty() || message.size() > kMaxMessageLength) {
        return;
    }
    const bool world = channel == kWorldChannel;
    const bool game = onGameChannel(channel);
    switch (message[0]) {
    case 'r':
        if (channel == kLobbyChannel) handleLobbyNumber(message);
        break;
    case 'j':
        if (game) handleJoin(message);
        break;
    case 'l':
        if (game) handleReady(message);
        break;
    case 's':
        if (game) handleStart(message);
        break;
    case 'z':
        if (game) handleLoadLevel(message);
        break;
    case 'f':
        if (game) handleEndGame(message);
        break;
    case 'p':
        // Positions go to the race unparsed, and with no race set they are dropped.
        if (game && race_) race_->livePositionData(message);
        break;
    case 'w':
    case 'y':
        if (world) handleWorld(message, message[0] == 'y');
        break;
    case 'c':
        if (world) handleChat(message, false);
        break;
    case 'b':
        if (game) handleChat(message, true);
        break;
    case 'e':
        if (world) handleReport(message);
        break;
    case 'i':
        if (world) handleInvite(message);
        break;
    case 'm':
        if (world) handleRevengeInvite(message);
        break;
    case 'd':
        if (world) handleDeclined(message);
        break;
    case 'a':
        if (game) handleWeapon(message);
        break;
    default:
        break;
    }
}

void VornLiveManager::handleLobbyNumber(const std::string& message) {
    if (collecting_) {
        lobbyRandRecv(message);
        return;
    }
    GameApplication* application = app();
    // A number that arrives outside a draw is normal while a lobby is open, for instance between
    // two draws. With no lobby open the channel is still joined for nothing, so it is left.
    if (!application || !application->getPLoadingLive()) {
        engine::log("FORCE leave lobby!");
        services_.leaveChannel(kLobbyChannel);
    }
}

// Adds a racer to the room and answers with the own join. The fields come in a fixed order and
// each read moves on to the next, so all are read before the first decision.
void VornLiveManager::handleJoin(const std::string& message) {
    GameApplication* application = app();
    if (!application) {
        return;
    }
    LiveMessageReader reader(message, ',');
    const int version = reader.nextInt();
    const std::string clientId = reader.nextText();
    const int liveID = reader.nextInt();
    const std::string name = reader.nextName();
    const int driver = reader.nextIndex(kDriverCount);
    const int car = reader.nextIndex(kCarCount);
    const int wheel = reader.nextIndex(kWheelCount);
    const int trophies = reader.nextInt();
    int fire = 0;
    std::string fullName;
    // Messages below version 2 have no fire field. Reading one there would swallow the full name,
    // so fire stays 0.
    if (version >= 2) {
        fire = reader.nextIndex(kFireCount);
        fullName = reader.nextName();
    } else {
        fullName = reader.nextName();
    }

    if (clientId.empty()) {
        return;
    }
    // Both ids must match. Another client that claims the same live ID is ignored, since two
    // records under one ID could not be told apart by getPlayerWithID.
    const bool own = liveID == m_MyLiveID && clientId == m_MyUUID;
    if (liveID == m_MyLiveID && !own) {
        engine::log("join of another client under the own live id %d ignored", liveID);
        return;
    }
    if (!getPlayerWithID(liveID)) {
        // Others may take all places but one. The last is kept for the own record, which can
        // arrive after theirs, and without which no level is set up.
        if (!own && countOtherRacers() >= kRoomSize - 1) {
            return;
        }
        LivePlayer* player =
            LivePlayer::livePlayer(liveID, own ? ownRacerName() : name, driver, car, wheel, fire, trophies, clientId);
        if (m_PrivateGame && !randomId_) {
            player->setFullName(own ? application->getMyFullName() : fullName);
        }
        if (own) {
            m_MyLivePlayer = player;
        }
        players_.push_back(player);
        // A racer that comes late has missed the earlier joins, so each new record is answered
        // with the own one. A known live ID gets no answer, which ends the exchange once everybody
        // has everybody.
        sendJoinMessage();
        if (lobby_) {
            lobby_->updatePlayers();
        }
    }
    applyRoomFullRule();
}

// A full public room takes its level from the shared goal time. A private
// room takes it from the level message; when this client sent one, a racer
// that arrives later is sent the same level again.
void VornLiveManager::applyRoomFullRule() {
    // Other racers' joins can arrive before the own one comes back, so a list of full length does
    // not suffice: the own record must be in it.
    if (static_cast<int>(players_.size()) < kRoomSize || !m_MyLivePlayer) {
        return;
    }
    if (!m_PrivateGame) {
        setUpRoom(goalTimeLevel(), "LIVE LEVEL %d");
    } else if (levelSent_) {
        sendLoadLevelPrivateGame();
    }
}

void VornLiveManager::handleReady(const std::string& message) {
    LiveMessageReader reader(message, ',');
    reader.nextInt();
    reader.nextDouble();
    if (!reader.valid()) {
        return;
    }
    ++readyCount_;
    // In a full room or a bot game the racer with the lowest live ID sends the start. All clients
    // sort the same IDs, so they agree on who that is without asking.
    if (readyCount_ >= kRoomSize || isBotGame()) {
        sortByID();
        if (!players_.empty() && players_.front()->getLiveID() == m_MyLiveID) {
            sendStartGameMessage();
        }
    } else if (m_PrivateGame && levelSent_ && readyCount_ >= static_cast<int>(players_.size())) {
        sendStartGameMessage();
    }
}

void VornLiveManager::handleStart(const std::string& message) {
    LiveMessageReader reader(message, ',');
    // The time is read just to check that the message is whole. The countdown begins on arrival
    // with a fixed five seconds, and started_ makes any further start message harmless.
    reader.nextDouble();
    if (!reader.valid() || !race_ || started_) {
        return;
    }
    started_ = true;
    services_.logEvent("Live Game Start");
    race_->liveGameStart(kCountdownSeconds);
}

void VornLiveManager::handleLoadLevel(const std::string& message) {
    LiveMessageReader reader(message, ',');
    const int level = reader.nextInt();
    // A public room has its level from the goal time, so a level message cannot change it there.
    // In a private room a level outside 1 to 12 is ignored.
    if (!m_PrivateGame || level < 1 || level > kLevelCount) {
        return;
    }
    // setUpRoom drops the lobby, after which no later level could be handed over, so it has to
    // wait until the own record exists.
    if (!m_MyLivePlayer) {
        engine::log("level message before the own record, ignored");
        return;
    }
    setUpRoom(level, "PRIVATE LIVE LEVEL %d");
}

// A finish is taken once per racer recorded from its join in this room,
// never for this client from outside, and only with a time this client's
// race clock allows, so a peer can neither invent a racer nor rewrite a
// result after the fact. A racer can still misreport its own time within
// that window. A give-up counts once the racer has stayed silent.
void VornLiveManager::handleEndGame(const std::string& message) {
    LiveMessageReader reader(message, ',');
    const int liveID = reader.nextInt();
    const double time = reader.nextDouble();
    // 0 means still racing; a time that no float holds is no time at all.
    const float finish = static_cast<float>(time);
    if (!reader.valid() || liveID == m_MyLiveID || !(finish > 0) || !std::isfinite(finish)) {
        return;
    }
    LivePlayer* player = getPlayerWithID(liveID);
    // The local finish time marks that a report was taken; a second one for the same racer stops
    // here.
    if (!player || player->getLocalFinishTime() != 0) {
        return;
    }
    if (finish == kGaveUpTime) {
        player->setLocalFinishTime(finish);
        // A give-up is kept pending: it stores when the racer was last heard and how long to wait.
        // The finish time used by the standings stays 0 until settleGiveUps decides.
        giveUps_.push_back({liveID, player->getLastUpdateTime(), standingsTime_ + kGiveUpQuietSeconds});
        return;
    }
    const float clock = race_ ? race_->raceClock() : 0.0f;
    if (!race_ || finish < clock - kFinishEarlySlack || finish > clock + kFinishLateSlack) {
        engine::log("finish of racer %d at %.2f ignored: this race has run %.2f s", liveID, finish, clock);
        return;
    }
    // The racer's own time ends it on every client alike, whether or not its
    // ghost has reached the line here, so all clients agree on the order.
    player->setLocalFinishTime(finish);
    player->setFinishTime(finish);
}

// A give-up holds when no position of the racer came after it; one that
// did was sent by someone else, and the racer's own finish still counts.
void VornLiveManager::settleGiveUps(float raceTime) {
    for (auto it = giveUps_.begin(); it != giveUps_.end();) {
        LivePlayer* player = getPlayerWithID(it->liveID);
        if (player && player->getLastUpdateTime() > it->lastUpdate) {
            engine::log("give-up of racer %d ignored: it is still racing", it->liveID);
            // Back to 0, so that handleEndGame accepts the racer's real finish later.
            player->setLocalFinishTime(0);
        } else if (player && raceTime < it->settleAt) {
            // Still inside the quiet period, so the entry stays. Stepping forward happens on this
            // path alone, because erase below already returns the next entry; an entry whose racer
            // is gone is erased with no other effect.
            ++it;
            continue;
        } else if (player) {
            player->setFinishTime(kGaveUpTime);
        }
        it = giveUps_.erase(it);
    }
}

void VornLiveManager::handleWorld(const std::string& message, bool reply) {
    LiveMessageReader reader(message, ',');
    const std::string id = reader.nextText();
    const std::string displayName = reader.nextName();
    const int trophies = reader.nextInt();
    const int driver = reader.nextIndex(kDriverCount);
    const std::string sender = reader.nextName();
    if (!sender.empty()) {
        services_.addChatText("Joined World", sender, trophies, driver);
    }
    if (!services_.isFriend(id)) {
        return;
    }
    // Announcements are answered and replies are not, otherwise two friends would answer each
    // other forever. The answer comes before the test for a known friend, so one who joins again
    // still gets it.
    if (!reply) {
        sendWorldMessage(true);
    }
    if (std::find(onlineFriends_.begin(), onlineFriends_.end(), id) != onlineFriends_.end()) {
        return;
    }
    onlineFriends_.push_back(id);
    friendRankings_.push_back(trophies);
    friendSkins_.push_back(driver);
    services_.notifyFriendOnline(displayName, trophies, driver);
}

void VornLiveManager::handleChat(const std::string& message, bool race) {
    // Chat fields are split at '@' instead of the comma, so a comma in the text does not end it.
    LiveMessageReader reader(message, '@');
    reader.nextInt();
    const std::string sender = reader.nextName();
    const int trophies = reader.nextInt();
    const int driver = reader.nextIndex(kDriverCount);
    const std::string text = reader.nextText();
    if (race) {
        services_.addRaceChatText(text, sender, trophies, driver);
    } else {
        services_.addChatText(text, sender, trophies, driver);
    }
}

void VornLiveManager::handleReport(const std::string& message) {
    LiveMessageReader reader(message, ',');
    reader.nextInt();
    const std::string reported = reader.nextText();
    const std::string reporter = reader.nextText();
    const int value = reader.nextInt();
    const std::string proof = reader.nextText();
    if (reported.empty() || reporter.empty()) {
        return;
    }
    // The signed text is built again from the parsed fields and must match the sender's byte for
    // byte, so the fields are read as plain text. A failed check does not drop the report; it goes
    // on marked as unsigned.
    const bool moderatorSigned = hasModeratorSignature(LiveMessageFormat::report(reported, reporter, value), proof);
    // A signed report acts once: a peer who saw it cannot send it again to
    // climb the ban ladder or repeat a command.
    GameApplication* application = app();
    if (moderatorSigned && application && !application->chatModeration().firstSight(proof)) {
        engine::log("moderation: a signed report seen before, ignored");
        return;
    }
    services_.addModerationReport(reported, reporter, value, moderatorSigned);
}

void VornLiveManager::handleInvite(const std::string& message) {
    GameApplication* application = app();
    LiveMessageReader reader(message, ',');
    const std::string invited = reader.nextText();
    // Everyone in the world channel receives every invitation, so all but the one for this
    // player's id end here.
    if (!application || invited.empty() || invited != application->getMyFacebookID()) {
        return;
    }
    const std::string inviterId = reader.nextText();
    const std::string inviterName = reader.nextName();
    if (!LiveMessageReader::isCanonicalNumber(inviterId)) {
        return;
    }
    showGameInvite(inviterName, inviterId, false);
}

void VornLiveManager::handleRevengeInvite(const std::string& message) {
    LiveMessageReader reader(message, ',');
    const std::string challenged = reader.nextText();
    // The nickname is brought into the form names have in messages before comparing, or a name
    // that is altered for sending would not match itself.
    const std::string own = PlayerName::asSent(nickname());
    if (own.empty() || challenged != own) {
        return;
    }
    const std::string room = reader.nextText();
    const std::string challenger = reader.nextName();
    if (!LiveMessageReader::isCanonicalNumber(room)) {
        return;
    }
    showGameInvite(challenger, room, true);
}

void VornLiveManager::handleDeclined(const std::string& message) {
    GameApplication* application = app();
    if (!application) {
        return;
    }
    LiveMessageReader reader(message, ',');
    reader.nextInt();
    const std::string id = reader.nextText();
    const std::string room = NumberText::decimal(application->getMyRandomNumberRoom());
    // An answer can name the challenge room or, for a friend invitation, the player's own Facebook
    // id. Room 0 means no challenge was made, and so it matches nothing.
    const bool ownRoom = room != "0" && id == room;
    const bool ownFacebookId = !application->getMyFacebookID().empty() && id == application->getMyFacebookID();
    if (!ownRoom && !ownFacebookId) {
        return;
    }
    const std::string decliner = reader.nextName();
    // Only the player challenged in this run answers for the challenge room.
    if (ownRoom && !ownFacebookId && !challenged_.empty() && decliner != challenged_) {
        engine::log("Challenge answer ignored: not from the challenged player");
        return;
    }
    const int answer = reader.nextInt();
    if (answer == 0) {
        const std::string seconds = reader.nextText();
        // The seconds are text from another client that goes into the message box as it stands, so
        // it must be a short plain number first.
        if (!isBusySeconds(seconds)) {
            return;
        }
        char text[160];
        char title[64];
        snprintf(text, sizeof text, "Player currently in a race. Estimated to finish in %s secs. Try again later.",
                 seconds.c_str());
        snprintf(title, sizeof title, "Player Busy (wait %ss)", seconds.c_str());
        services_.messageBox(text, title);
    } else if (answer == 1) {
        application->setLastNameRejectedBy(decliner);
        services_.messageBox("Player rejected your challenge!", "Challenge Rejected");
    }
}

void VornLiveManager::handleWeapon(const std::string& message) {
    LiveMessageReader reader(message, ',');
    const int version = reader.nextInt();
    const int weapon = reader.nextInt();
    if (weapon == kWeaponMissile) {
        handleMissile(reader, version);
    } else {
        handleNoTargetWeapon(reader, weapon);
    }
}

void VornLiveManager::handleMissile(LiveMessageReader& reader, int version) {
    const int sender = reader.nextInt();
    const int target = reader.nextInt();
    // The stinger field exists from version 3 on. For older messages it counts as 0, an ordinary
    // missile.
    const int stinger = version > 2 ? reader.nextInt() : 0;
    // The shooter's own message comes back through the channel and must not act twice; a sender
    // without a record is no racer of this room.
    if (!race_ || sender == m_MyLiveID || !getPlayerWithID(sender)) {
        return;
    }
    if (stinger == 1) {
        race_->stingerKill(sender);
    } else if (getPlayerWithID(target)) {
        race_->missleKill(sender);
    }
}

void VornLiveManager::handleNoTargetWeapon(LiveMessageReader& reader, int weapon) {
    const int sender = reader.nextInt();
    if (race_ && sender != m_MyLiveID && getPlayerWithID(sender)) {
        race_->noTargetWeapon(sender, weapon);
    }
}

// ---------------------------------------------------------------- standings

bool VornLiveManager::compareByID(const LivePlayer* a, const LivePlayer* b) {
    return a->getLiveID() < b->getLiveID();
}

// Two finished racers by time; a racer out of the race (above 800) after one
// still racing; everything else by distance, the furthest first.
bool VornLiveManager::compareByX(const LivePlayer* a, const LivePlayer* b) {
    const float timeA = a->getFinishTime();
    const float timeB = b->getFinishTime();
    // 0 stands for still racing, so both times must be set before they can be compared: 41.2 comes
    // before 43.0.
    if (timeA != 0 && timeB != 0) {
        return timeA < timeB;
    }
    if (timeA > kNotFinishedAbove && timeB == 0) {
        return false;
    }
    if (timeB > kNotFinishedAbove && timeA == 0) {
        return true;
    }
    return a->getXPosition() > b->getXPosition();
}

// Equal times (the race clock counts whole frames) go by live ID, so every
// client pays the same places.
bool VornLiveManager::compareByFinishTime(const LivePlayer* a, const LivePlayer* b) {
    const float timeA = a->getFinishTime();
    const float timeB = b->getFinishTime();
    // Racers without a time come last. Two of them count as equal, and the stable sort leaves them
    // in the order they had.
    if (timeA != 0 && timeB == 0) {
        return true;
    }
    if (timeA == 0 || timeB == 0) {
        return false;
    }
    return timeA < timeB || (timeA == timeB && a->getLiveID() < b->getLiveID());
}

void VornLiveManager::sortByFinishTime() {
    std::stable_sort(players_.begin(), players_.end(), compareByFinishTime);
}

bool VornLiveManager::isSilent(const LivePlayer* player, float raceTime) const {
    // The own racer, finished racers and bot games are exempt: bots send no positions, and a
    // finished racer's place no longer depends on them.
    return player->getLiveID() != m_MyLiveID && raceTime - player->getLastUpdateTime() > kSilentSeconds &&
           player->getFinishTime() == 0 && !isBotGame() &&
           raceTime > kSilentSeconds;
}

// The order matters: give-ups are settled and positions refreshed before silence is judged, and
// the sort comes last so that it sees the new times. Afterwards the index in players_ is the place
// in the race, which getPlayerPos and getLeaderNotFinished rely on.
bool VornLiveManager::updateRaceStandings(float localX, float raceTime) {
    standingsTime_ = raceTime;
    settleGiveUps(raceTime);
    if (m_MyLivePlayer) {
        m_MyLivePlayer->setLocalPlayerXPos(localX);
    }
    bool cutOff = false;
    for (LivePlayer* player : players_) {
        player->updateXPosition();
        if (isSilent(player, raceTime)) {
            engine::log("DISCONNECT DETECTED!");
            player->disconnected();
            // Asked right after a racer is cut off. The result so far stands on the right, so one
            // true answer survives the rest of the loop.
            cutOff = imDisconnected() || cutOff;
        }
    }
    std::stable_sort(players_.begin(), players_.end(), compareByX);
    return cutOff;
}

bool VornLiveManager::allPlayersDone() const {
    for (const LivePlayer* player : players_) {
        // A pending give-up still has time 0 and holds the race open until it is settled. An empty
        // list counts as done.
        if (player->getFinishTime() == 0) {
            return false;
        }
    }
    return true;
}

void VornLiveManager::setAllNonFinishedPlayersAsDisconnected() {
    for (LivePlayer* player : players_) {
        if (player->getFinishTime() == 0) {
            player->disconnected();
        }
    }
}

bool VornLiveManager::imDisconnected() const {
    int silent = 0;
    for (const LivePlayer* player : players_) {
        if (player->getLiveID() != m_MyLiveID && player->getFinishTime() > 1000.0f) {
            ++silent;
        }
    }
    // It takes three: two other racers above 1000 may have dropped out by themselves, but with a
    // third the lost connection is taken to be this client's own.
    return silent > 2;
}

// Counts from 1 in the order of the last sort, so after sortByID it is no race place. A racer not
// in the list gets the last place.
int VornLiveManager::getPlayerPos(const LivePlayer* player) const {
    for (size_t i = 0; i < players_.size(); ++i) {
        if (players_[i] == player) {
            return static_cast<int>(i) + 1;
        }
    }
    return kRoomSize;
}

LivePlayer* VornLiveManager::getLeaderNotFinished() const {
    for (LivePlayer* player : players_) {
        if (player->getFinishTime() == 0) {
            return player;
        }
    }
    return nullptr;
}

bool VornLiveManager::answersRacersAhead() const {
    GameApplication* application = app();
    return application && application->getMatchType() == GameApplication::kMatchTypeLive && !players_.empty();
}

LivePlayer* VornLiveManager::getPlayerAheadOfMe(float localX, float raceTime) {
    if (!answersRacersAhead()) {
        return nullptr;
    }
    // Refreshes the standings first, so a simple question also re-sorts players_ and can mark
    // silent racers as disconnected.
    updateRaceStandings(localX, raceTime);
    LivePlayer* nearest = nullptr;
    for (LivePlayer* player : players_) {
        if (player->getLiveID() == m_MyLiveID || player->getXPosition() <= localX) {
            continue;
        }
        // Keeps the smallest position beyond the own one: at 100, with others at 90, 130 and 250,
        // the answer is the racer at 130. One at exactly 100 is not ahead.
        if (!nearest || player->getXPosition() < nearest->getXPosition()) {
            nearest = player;
        }
    }
    return nearest;
}

void VornLiveManager::getPlayersAheadOfMe(float localX, float raceTime, LivePlayer*& a, LivePlayer*& b,
                                          LivePlayer*& c) {
    a = b = c = nullptr;
    if (!answersRacersAhead()) {
        return;
    }
    updateRaceStandings(localX, raceTime);
    // The slots point at the caller's three variables and fill in standings order, not by
    // nearness. With two racers still racing at 130 and 250, a is the one at 250, b the one at
    // 130, and c stays null.
    LivePlayer** slots[] = {&a, &b, &c};
    size_t filled = 0;
    for (LivePlayer* player : players_) {
        if (filled < 3 && player->getLiveID() != m_MyLiveID && player->getXPosition() > localX) {
            *slots[filled++] = player;
        }
    }
}

LivePlayer* VornLiveManager::getPlayerAheadOfGhost(const LivePlayer* ghost) const {
    if (!ghost || !answersRacersAhead()) {
        return nullptr;
    }
    LivePlayer* nearest = nullptr;
    for (LivePlayer* player : players_) {
        // Unlike getPlayerAheadOfMe this does not refresh anything: it uses the positions from the
        // last update. The own racer can be the answer, since just the ghost itself is passed
        // over.
        if (player == ghost || player->getXPosition() <= ghost->getXPosition()) {
            continue;
        }
        if (!nearest || player->getXPosition() < nearest->getXPosition()) {
            nearest = player;
        }
    }
    return nearest;
}

void VornLiveManager::getPlayersAheadOfGhost(const LivePlayer* ghost, LivePlayer*& a, LivePlayer*& b,
                                             LivePlayer*& c) const {
    a = b = c = nullptr;
    if (!ghost || !answersRacersAhead()) {
        return;
    }
    LivePlayer** slots[] = {&a, &b, &c};
    size_t filled = 0;
    for (LivePlayer* player : players_) {
        // The order is that of the last sort, so the slots match the standings if those were
        // updated before. With fewer than three racers ahead the remaining slots stay null.
        if (filled < 3 && player != ghost && player->getXPosition() > ghost->getXPosition()) {
            *slots[filled++] = player;
        }
    }
}
