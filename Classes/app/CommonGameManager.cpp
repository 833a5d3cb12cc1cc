/*
 * Carries saves, host requests and host callbacks between the game state, two save stores and the
 * screens. Saving writes the application's keys under a counter shared by both stores, and loading
 * compares counters to pick the later save. Host calls mostly go straight to the JNI functions,
 * while callbacks check their input and go on through routes_, which must be set before the first
 * one arrives. The last inviter, reported name and friends screen are kept from one call for a
 * later callback. The A/B setters parse texts into settings and shop tables.
 */
#include "Classes/app/CommonGameManager.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Classes/app/ABValueList.h"
#include "Classes/app/CheckpointStore.h"
#include "Classes/app/FacadeRoutes.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/CurrencyDeliveries.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/HostBridge.h"
#include "Classes/app/SavedStateKeys.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StoreScrambler.h"
#include "Classes/app/VornShopTables.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/TimeOfDay.h"

namespace {

using Screen = FacadeRoutes::Screen;

constexpr int kLobbyModePublic = 1;
constexpr int kLobbyModeFriendGuest = 3;
constexpr int kLobbyModeRevengeGuest = 23;

// Both limits are in minutes, 1440 being 24 hours; they must agree with the durations that
// ChatModeration::applyBan announces.
constexpr double kBanMinutesLevel1 = 10;
constexpr double kBanMinutesLevel2 = 1440;

// Gives 0 when the store has no mark, which loadItemsFromFile takes as no sound save; saveTo
// writes 1. The shift must be the one derived from the same key at saving, or the number reads
// back wrong.
int formatMark(const ScrambledStore& store) {
    const char* key = SavedStateKeys::kFormatMarkKey;
    return store.getIntegerForKey(key, StoreScrambler::shiftForKey(key), 0);
}

int storedPlays(const ScrambledStore& store) {
    return store.getIntegerForKey(SavedStateKeys::kPlaysKey, 0);
}

GameApplication& app() { return *GameApplication::sharedApplication(); }

// Whether `store` holds a later save than `other`: by save counter when both
// carry one, else (files of older versions) by plays.
bool isNewer(const ScrambledStore& store, const ScrambledStore& other) {
    // A tie gives false, so with equal counters the main save wins over the checkpoint. If one
    // side has no counter, the counters cannot be compared and plays decide for both.
    if (store.saveCounter() > 0 && other.saveCounter() > 0) {
        return store.saveCounter() > other.saveCounter();
    }
    return storedPlays(store) > storedPlays(other);
}

// The save files of both stores that could not be read this launch.
std::string unreadableSaveFiles() {
    std::string files = SettingsStore::sharedUserDefault()->unreadableFiles();
    const std::string more = CheckpointStore::sharedUserDefault()->unreadableFiles();
    if (!more.empty()) {
        files += (files.empty() ? "" : "; ") + more;
    }
    return files;
}

// One above every counter the two stores hold.
int nextSaveCounter() {
    // Looking at both stores keeps the counter rising across them: with 7 in the main store and 9
    // in the checkpoint, the next save of either gets 10. A negative counter is treated as 0, and
    // the largest int stays as it is instead of wrapping.
    const int newest = std::max(SettingsStore::sharedUserDefault()->saveCounter(),
                                CheckpointStore::sharedUserDefault()->saveCounter());
    return newest < std::numeric_limits<int>::max() ? std::max(newest, 0) + 1 : newest;
}

// The longest start of text that fits in room bytes without splitting a
// UTF-8 sequence.
std::string cutToFit(const std::string& text, size_t room) {
    if (text.size() <= room) {
        return text;
    }
    size_t end = room;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to that
    // character's first byte. If a two-byte character fills positions 4 and 5 and room is 5, the
    // cut falls at 4 and the whole character is left out.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

// The id as decimal digits without leading zeros, or empty for a text that
// is not all digits or names 0.
std::string inviteIdText(const std::string& id) {
    std::string digits;
    if (!ABValueList::canonicalDigits(id, digits)) {
        if (!id.empty()) engine::log("invite id is not a decimal number: ignored");
        return "";
    }
    return digits == "0" ? "" : digits;
}

}  // namespace

// Built on first use and not deleted here, so the pointer stays valid until the process ends.
CommonGameManager* CommonGameManager::sharedManager() {
    static CommonGameManager* instance = new CommonGameManager();
    return instance;
}

void CommonGameManager::setRoutes(FacadeRoutes* routes) {
    routes_ = routes;
}

// Writes the application's keys, then the format mark and the counter, and flushes last so that
// all of them reach the file together. The checkpoint-only keys are left out of the main save. A
// false return means nothing was flushed successfully, and the player has been told through
// saveNotices.
bool CommonGameManager::saveTo(ScrambledStore& store, bool withCheckpointKeys) {
    GameApplication& app = *GameApplication::sharedApplication();
    // A save of what this launch could load would outrank the unread file at
    // the next launch, though it comes from an older state: nothing is saved
    // until the game starts again.
    const std::string unreadable = unreadableSaveFiles();
    if (!unreadable.empty()) {
        app.saveNotices().tellSaveFailed("the saved game could not be read: " + unreadable);
        return false;
    }
    for (const SavedKey& key : SavedStateKeys::all()) {
        if (withCheckpointKeys || !key.checkpointOnly()) {
            key.save(app, store);
        }
    }
    const char* mark = SavedStateKeys::kFormatMarkKey;
    store.setIntegerForKey(mark, StoreScrambler::shiftForKey(mark), 1);
    const char* counter = ScrambledStore::kSaveCounterKey;
    // nextSaveCounter runs before the new value is set, so it still sees this store's previous
    // counter and goes one above it.
    store.setIntegerForKey(counter, StoreScrambler::shiftForKey(counter), nextSaveCounter());
    if (store.flush()) {
        return true;
    }
    app.saveNotices().tellSaveFailed(store.failureReason());
    return false;
}

// withCheckpointKeys must match the flag the store was saved with, since checkpoint-only keys are
// not written to the main store.
void CommonGameManager::loadFrom(const ScrambledStore& store, bool withCheckpointKeys) {
    GameApplication& app = *GameApplication::sharedApplication();
    for (const SavedKey& key : SavedStateKeys::all()) {
        if (withCheckpointKeys || !key.checkpointOnly()) {
            key.load(app, store);
        }
    }
    app.setUpgradedXMLEnc(formatMark(store));
}

bool CommonGameManager::saveItemsToFile() {
    return saveTo(*SettingsStore::sharedUserDefault(), false);
}

bool CommonGameManager::saveCheckpoint() {
    return saveTo(*CheckpointStore::sharedUserDefault(), true);
}

// Picks one of three sources: the main save, the checkpoint, or the previous save restored into
// the main store. A checkpoint is considered only when it carries the format mark. Unreadable
// files are reported after loading, and while they remain so saveTo refuses to write.
void CommonGameManager::loadItemsFromFile() {
    GameApplication& app = *GameApplication::sharedApplication();
    SettingsStore& main = *SettingsStore::sharedUserDefault();
    const CheckpointStore& checkpoint = *CheckpointStore::sharedUserDefault();

    app.setPlays(storedPlays(main));
    const bool checkpointMarked = formatMark(checkpoint) == 1;
    if (formatMark(main) == 0) {
        // No sound main save: the checkpoint, unless the previous save is newer.
        const int checkpointCounter = checkpoint.saveCounter();
        // With checkpoint counter 5 and previous counter 8 the previous save is restored; with 8
        // and 5, or with no checkpoint counter at all, the checkpoint is loaded.
        if (checkpointMarked && !(checkpointCounter > 0 && main.previousSaveCounter() > checkpointCounter)) {
            loadCheckpoint();
        } else {
            // Must come before loadFrom, which reads the main store that this call fills from the
            // previous save.
            main.restoreBackupIfExists();
            loadFrom(main, false);
        }
    } else if (checkpointMarked && isNewer(checkpoint, main)) {
        loadCheckpoint();
    } else {
        loadFrom(main, false);
    }
    const std::string unreadable = unreadableSaveFiles();
    if (!unreadable.empty()) {
        app.saveNotices().tellUnreadable(unreadable);
    }
}

void CommonGameManager::loadCheckpoint() {
    engine::log("LOAD CHECKPOINT");
    const CheckpointStore& checkpoint = *CheckpointStore::sharedUserDefault();
    // Replaces the plays count that loadItemsFromFile took from the main store before it chose the
    // checkpoint.
    GameApplication::sharedApplication()->setPlays(storedPlays(checkpoint));
    loadFrom(checkpoint, true);
}

// Host calls.

void CommonGameManager::checkinHeyZap() { checkinHeyZapJNI(); }
void CommonGameManager::showTapjoy() { showTapjoyJNI(); }
void CommonGameManager::showTapjoyFeatured() { showTapjoyFeaturedJNI(); }
void CommonGameManager::shareActivity(const std::string& text) { shareJNI(text); }

void CommonGameManager::shareActivity() { engine::log("ERROR CommonGameManager::shareActivity() SHOULD NO BE CALLED!"); }

void CommonGameManager::giveCoins(int n) { CurrencyDeliveries::addCrystals(app(), n, false); }
void CommonGameManager::rateGame() { showMessageBoxRateGameJNI(false); }
void CommonGameManager::showEnterNameWindow() { showEnterNameJNI(); }
void CommonGameManager::showEnterTextWindow() { showEnterTextJNI(); }
void CommonGameManager::submitAchievement(const std::string& id, float) { submitAchievementJNI(id); }
// The second text is ignored, and the host gets the fixed number 1 in its place.
void CommonGameManager::reportScore(int score, const std::string&) { reportScoreJNI(score, 1); }
void CommonGameManager::openURL(const std::string& text) { openURLJNI(text); }
// This and the ad, video and photo requests below send a fixed word, not an address, through the
// host's URL call; a changed spelling changes what the host receives.
void CommonGameManager::saveWallpaper(int) { openURLJNI("SAVEWALL1"); }
void CommonGameManager::showAppoday(bool moreApps) { openURLJNI(moreApps ? "MoreApps" : "Chartboost"); }
void CommonGameManager::playAd4VC() { openURLJNI("V4VC"); }
void CommonGameManager::playAd() { openURLJNI("VideoAd"); }
void CommonGameManager::showLoadingAd() { engine::log("loading ad asked for: none on this host"); }
void CommonGameManager::postPhoto() { openURLJNI("postphoto"); }
void CommonGameManager::showLeaderboard() { showLeaderboardJNI(); }
void CommonGameManager::showAchievements() { showAchievementsJNI(); }
void CommonGameManager::logEvent(const std::string& name) { logEventJNI(name); }

void CommonGameManager::logEvent(const std::string& name, const std::string& key, const std::string& value) {
    logEventJNI(name, key, value);
}

// Nothing is posted when both numbers are 0; one of them being nonzero is enough.
void CommonGameManager::postToWall(const std::string& text, int a, int b) {
    if (a != 0 || b != 0) {
        postToWallJNI(text, a, b);
    }
}

void CommonGameManager::challengeFriendsScore(int score, const std::string& text) {
    challengeFriendsScoreJNI(score, text);
}

void CommonGameManager::challengeFriendsTrick(const std::string& trick, int score, const std::string& text) {
    challengeFriendsTrickJNI(trick, score, text);
}

bool CommonGameManager::fbIsLoggedIn() { return fbIsLoggedInJNI(); }
void CommonGameManager::fbLogout() { fbLogoutJNI(); }
void CommonGameManager::fbLoginOnly() { fbLoginOnlyJNI(); }
void CommonGameManager::fbLoginLike() { fbLoginLikeJNI(); }
void CommonGameManager::setupABTesting() { setupABTestingJNI(); }

void CommonGameManager::getFriends(const std::vector<std::string>& ids, const std::vector<std::string>& names,
                                   VornMatch* screen) {
    // The screen is stored before the host is asked, so that an answer arriving during the call
    // already finds it in friendResultWithArrays. The pointer is not owned: forgetFriendsScreen
    // has to be called before the screen is destroyed.
    friendsScreen_ = screen;
    friendIds_ = ids;
    friendNames_ = names;
    fbGetFriendsJNI();
}

std::string CommonGameManager::getUUID() { return liveGetUUIDJNI(); }

void CommonGameManager::livePublish(const std::string& message, const std::string& channel) {
    livePublishJNI(message, channel);
}

void CommonGameManager::liveJoinChannel(const std::string& channel) {
    if (!channel.empty()) {
        liveJoinChannelJNI(channel);
    }
}

void CommonGameManager::liveLeaveChannel(const std::string& channel) { liveLeaveChannelJNI(channel); }
void CommonGameManager::showLeaderboardWithName(const std::string&) { showLeaderboardLiveJNI(); }

// Only asks the host; the returned text is always empty and says nothing about the player's name.
std::string CommonGameManager::getGameCenterName() {
    liveGetGameCenterNameJNI();
    return "";
}

void CommonGameManager::liveRandSendTimer(double seconds, bool complete) { liveRandSendTimerJNI(seconds, complete); }
// The host answers at once here, so its time goes in with a latency of 0 and takes the same route
// as a time delivered by callback.
void CommonGameManager::liveCheckTime() { liveTimeResult(0.0, liveCheckTimeJNI()); }
void CommonGameManager::pokeFriendsNative(const std::string& friendId) { inviteFriendsJNI(friendId); }
void CommonGameManager::inviteFriendsNative() { inviteFriendsJNI(""); }

void CommonGameManager::showNativeGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) {
    // Kept for the answer to the invite: ignoreInvite sends it for a friend invite, and
    // acceptInvite keeps it when the id it receives is unusable.
    lastInviterID_ = idOrRoom;
    showGameInviteJNI(name, idOrRoom, isRevenge);
}

void CommonGameManager::showNativeReport(const std::string& name) {
    // finalReportUser takes no name, so the one to report is remembered here; a second dialog
    // replaces it.
    lastReportedName_ = name;
    showReportJNI(name);
}

// Host callbacks.

void CommonGameManager::callRandSend() { routes_->lobbyRandSend(); }
void CommonGameManager::callRandComplete() { routes_->lobbyRandComplete(); }

void CommonGameManager::liveData(const std::string& message, const std::string& channel) {
    routes_->liveData(message, channel);
}

void CommonGameManager::connectedToChannel(const std::string& channel) { routes_->connectedToChannel(channel); }

// Stores the name, charges the race and opens the public lobby. The name is saved first, so it
// survives when the player is asked again or cannot pay. An empty name is let through only with
// flag set, which also joins the world before the lobby opens.
void CommonGameManager::setGameCenterName(const std::string& name, bool flag) {
    GameApplication& game = app();
    game.setMyFacebookName(name);
    game.saveItemsToFile();
    engine::log("GAME CENTER NAME %s", name.c_str());
    if (!flag && name.empty()) {
        showEnterNameWindow();
        return;
    }
    const int raceCost = game.getRaceCost();
    if (raceCost > 0) {
        // With a cost of 3, a balance of 5 becomes 2 and is saved at once; a balance of 2 ends
        // here with nothing charged and no lobby opened.
        if (game.getCash() < raceCost) {
            return;
        }
        game.setCash(game.getCash() - raceCost);
        game.saveItemsToFile();
    }
    game.setPVornMenu(nullptr);
    if (flag) {
        routes_->joinWorld(true);
    }
    routes_->openLobby(kLobbyModePublic);
}

// Answers whether the player may chat, resets a ban that has run out and otherwise shows the
// remaining time. After a reset the level is 0, so the next ban applied by ChatModeration starts
// again at 10 minutes.
bool CommonGameManager::chatBanLifted() {
    GameApplication& game = app();
    const int level = game.getChatBanLevel();
    if (level <= 0) {
        return true;
    }
    struct timeval now;
    if (!engine::getTimeOfDay(&now)) {
        // Without a clock the elapsed time is unknown, so the ban stands and no notice is shown.
        return false;
    }
    const double minutes = (static_cast<double>(now.tv_sec) - game.getBanTime()) / 60.0;
    // Levels 1 and 2 end once more than their minutes have passed, so at exactly 10 minutes level
    // 1 still holds. Level 3 has no time limit, and a level above 3 is not kept but reset.
    const bool holds = level <= 3 && !(level == 1 && minutes > kBanMinutesLevel1) &&
                       !(level == 2 && minutes > kBanMinutesLevel2);
    if (!holds) {
        game.setChatBanLevel(0);
        return true;
    }
    char notice[kMessageCapacity];
    if (level == 1) {
        // The minutes are cut to a whole number and raised by one, so the last minute reads as 1
        // and not 0: after 3.5 minutes 6.5 remain and the text says 7.
        std::snprintf(notice, sizeof notice, "You are still banned from chat. (%d min left)",
                      static_cast<int>(kBanMinutesLevel1 - minutes) + 1);
    } else if (level == 2) {
        // The added 1 is a minute, put in before the division: after 60.5 minutes 1379.5 remain,
        // and 1380.5 / 60 is cut to 23.
        std::snprintf(notice, sizeof notice, "You are still banned from chat. (%d hr left)",
                      static_cast<int>(((kBanMinutesLevel2 - minutes) + 1) / 60));
    } else {
        std::snprintf(notice, sizeof notice, "%s",
                      "You are banned from chat. Write to help@vornrace.example to be unblocked.");
    }
    engine::messageBox(notice, "Chat Blocked");
    return false;
}

// World chat is sent with false and the race channel with true. The screen told afterwards differs
// as well: menu or else lobby for the world, winners for a race. If none of them is registered,
// the message still goes out.
void CommonGameManager::sendChat(const std::string& text) {
    GameApplication& game = app();
    if (game.getSendChatToWorld()) {
        routes_->sendChatMessage(text, false);
        if (game.getPVornMenu()) {
            routes_->chatMessageSent(Screen::Menu);
        } else if (game.getPLoadingLive()) {
            routes_->chatMessageSent(Screen::Lobby);
        }
        return;
    }
    routes_->sendChatMessage(text, true);
    if (game.getPVornWinners()) {
        routes_->chatMessageSent(Screen::Winners);
    }
}

void CommonGameManager::setChatText(const std::string& text) {
    // The skinBacon flag is tested first, so a player blocked by it is stopped without a notice;
    // for the others chatBanLifted shows one itself.
    if (app().getSkinBacon() || !chatBanLifted()) {
        return;
    }
    sendChat(text);
}

void CommonGameManager::friendResultWithArrays(int count, const std::vector<std::string>& ids,
                                               const std::vector<std::string>& names) {
    if (!friendsScreen_) {
        return;
    }
    // The arrays may be shorter than the count claims: count 5 with 4 ids and 3 names gives 3.
    // Raising a negative count to 0 before the cast matters, since as size_t it would become huge.
    const size_t usable = std::min({static_cast<size_t>(std::max(count, 0)), ids.size(), names.size()});
    routes_->friendResult(friendsScreen_, static_cast<int>(usable), ids, names);
}

void CommonGameManager::finalReportUser() { routes_->reportName(lastReportedName_); }

// Leaves whatever the player is doing and opens the guest lobby. The order counts: the chat
// clean-up chooses its screen by the registered pointers, so it has to run before they are set to
// null, and the lobby opens only after the old screens are gone.
void CommonGameManager::acceptInvite(bool isRevenge, const std::string& id) {
    GameApplication& game = app();
    if (game.getAvailableForRevenge() >= 1) {
        engine::messageBox("Cannot accept a private race when starting another race.", "Already in a Race!");
        return;
    }
    routes_->leaveGameChannel();
    if (game.getPLoadingLive()) {
        routes_->cleanUpChat(Screen::Lobby);
        routes_->abandonLobby();
    } else if (game.getPVornMenu()) {
        routes_->cleanUpChat(Screen::Menu);
    } else if (game.getPVornWinners()) {
        routes_->cleanUpChat(Screen::Winners);
    }
    game.setHud(nullptr);
    game.setGame(nullptr);
    game.setFlinderMatch(nullptr);
    game.setPVornMenu(nullptr);
    game.setPVornWinners(nullptr);
    game.setPLoadingLive(nullptr);
    routes_->dropLobbyScreen();
    // An id that is not a usable number leaves the inviter remembered by showNativeGameInvite in
    // place.
    const std::string inviter = inviteIdText(id);
    if (!inviter.empty()) {
        lastInviterID_ = inviter;
    }
    routes_->openLobby(isRevenge ? kLobbyModeRevengeGuest : kLobbyModeFriendGuest);
}

void CommonGameManager::ignoreInvite(bool isRevenge, const std::string& id) {
    // A challenge is declined by its number: the decimal value of the host's
    // id text, so 0 (or a text that is no number) sends nothing.
    routes_->ignoreInvite(isRevenge ? std::to_string(ABValueList::decimalValue(id)) : lastInviterID_);
}

void CommonGameManager::setFBNameAndID(const std::string& nickname, const std::string& id,
                                       const std::string& fullName) {
    engine::log("Joined World from Set Facebook ID");
    GameApplication& game = app();
    game.setFacebookLoggedIn(true);
    game.setMyFullName(fullName);
    // A name the player already has is kept; the nickname only fills an empty one. The save below
    // comes before joining the world.
    if (game.getMyFacebookName().empty()) {
        game.setMyFacebookName(nickname);
    }
    game.setMyFacebookID(id);
    game.saveItemsToFile();
    routes_->joinWorld(false);
}

// Reads up to three values by position: race cost, cash for a win and the IAP view. The text "0"
// changes nothing, and further pieces are ignored. The raw text is cached before its values are
// checked.
void CommonGameManager::abSetRaceCostWin(const std::string& text) {
    if (text == "0") {
        return;
    }
    if (text.size() > kMaxRaceCostWinText) {
        engine::log("race cost/win values: %zu characters, over %zu: ignored", text.size(), kMaxRaceCostWinText);
        return;
    }
    GameApplication& game = app();
    game.setIAPViewCache(text);
    const std::vector<std::string> pieces = ABValueList::split(text);
    void (GameApplication::*const setters[])(int) = {&GameApplication::setRaceCost, &GameApplication::setCashForWin,
                                                     &GameApplication::setIAPView};
    const size_t used = std::min(pieces.size(), sizeof setters / sizeof setters[0]);
    for (size_t i = 0; i < used; ++i) {
        const int value = ABValueList::decimalValue(pieces[i]);
        engine::log("parse val %d", value);
        // A value outside 0 to 10 leaves its own setting alone without stopping the others:
        // "3,12,1" sets the race cost to 3 and the IAP view to 1. An empty piece reads as 0 and is
        // stored as 0.
        if (value >= 0 && value <= 10) {
            (game.*setters[i])(value);
        }
    }
}

// Replaces all shop prices or none: the tables are touched only after the number of values has
// been found to be exact. The text is cached before that check, so a list with a wrong count is
// still remembered.
void CommonGameManager::abSetShopPricing(const std::string& text) {
    if (text == "0") {
        return;
    }
    if (text.size() > kMaxListText) {
        engine::log("shop pricing: %zu characters, over %zu: ignored", text.size(), kMaxListText);
        return;
    }
    app().setPricingCache(text);
    std::vector<std::string> pieces = ABValueList::split(text);
    // Empty pieces are removed before counting, so a trailing comma does no harm; unlike in
    // abSetRaceCostWin, a gap therefore does not hold a position.
    pieces.erase(std::remove(pieces.begin(), pieces.end(), std::string()), pieces.end());
    engine::log("Shop Price count check parsed=%d,  need = %d", static_cast<int>(pieces.size()), kShopPriceCount);
    if (static_cast<int>(pieces.size()) != kShopPriceCount) {
        return;
    }
    int values[kShopPriceCount];
    for (int i = 0; i < kShopPriceCount; ++i) {
        values[i] = ABValueList::decimalValue(pieces[static_cast<size_t>(i)]);
    }
    struct Table {
        int* entries;
        int count;
    };
    // The order of the rows is the order of prices in the text: cars, wheels, drivers, fires. The
    // four counts must add up to kShopPriceCount, because next walks through values without a
    // bound of its own.
    const Table tables[] = {{VornShopTables::vornCarCosts, VornShopTables::kCarCount},
                            {VornShopTables::vornWheelCosts, VornShopTables::kWheelCount},
                            {VornShopTables::vornDriverCosts, VornShopTables::kDriverCount},
                            {VornShopTables::vornFireCosts, VornShopTables::kFireCount}};
    const int* next = values;
    for (const Table& table : tables) {
        for (int i = 0; i < table.count; ++i, ++next) {
            engine::log("price parse val %d", *next);
            table.entries[i] = *next;
        }
    }
}

void CommonGameManager::abSetLevelLocking(const std::string& text) {
    if (text == "0") {
        return;
    }
    if (text.size() > kMaxListText) {
        engine::log("level locking: %zu characters, over %zu: ignored", text.size(), kMaxListText);
        return;
    }
    app().setLevelLockCache(text);
    const std::vector<std::string> pieces = ABValueList::split(text);
    if (pieces.size() > static_cast<size_t>(VornShopTables::kCarCount)) {
        engine::log("level locking: %zu values, the first %d used", pieces.size(), VornShopTables::kCarCount);
    }
    // A short list changes only the first cars and leaves the rest as they were. Empty pieces
    // count here and read as 0, so "4,,6" gives the first three cars 4, 0 and 6.
    const size_t used = std::min(pieces.size(), static_cast<size_t>(VornShopTables::kCarCount));
    for (size_t i = 0; i < used; ++i) {
        const int value = ABValueList::decimalValue(pieces[i]);
        engine::log("parse level lock val %d", value);
        VornShopTables::carLevelsUnlocked[i] = value;
    }
}

// Infinite and NaN inputs become 0 before they reach a screen. A registered menu takes the server
// time alone; without one, both values go to the latency test.
void CommonGameManager::liveTimeResult(double latency, double serverTime) {
    if (!std::isfinite(serverTime)) {
        serverTime = 0.0;
    }
    if (!std::isfinite(latency)) {
        latency = 0.0;
    }
    if (vornMenuP_) {
        routes_->menuReceivedTime(vornMenuP_, serverTime);
    } else {
        routes_->recvTimeLatencyTest(latency, serverTime);
    }
}

void CommonGameManager::notifyFriendOnlineNative(const std::string& name, int, int skin) {
    GameApplication& game = app();
    // During a match the friends are refreshed and no banner is shown.
    if (game.getFlinderMatch()) {
        routes_->refreshFriends();
        return;
    }
    static const char kSuffix[] = " is ONLINE";
    char text[kMessageCapacity];
    // sizeof kSuffix is 11, the ten visible characters and the closing zero, so the cut name and
    // the suffix fit the buffer exactly. Without the cut, snprintf would drop the end of the
    // suffix and could split a character.
    const std::string shown = cutToFit(name, sizeof text - sizeof kSuffix);
    std::snprintf(text, sizeof text, "%s%s", shown.c_str(), kSuffix);
    if (game.getHud()) {
        routes_->showOnlineBanner(Screen::Hud, text, skin);
        return;
    }
    if (game.getPLoadingLive()) {
        routes_->showOnlineBanner(Screen::Lobby, text, skin);
        return;
    }
    // The two arrays are read by the same index and must keep the same order, which is also the
    // priority: only the first registered screen gets the banner and the button. With none
    // registered, nothing is shown.
    const Screen withFriendButton[] = {Screen::Shop, Screen::Menu, Screen::Winners};
    const bool registered[] = {game.getPVornShop() != nullptr, game.getPVornMenu() != nullptr,
                               game.getPVornWinners() != nullptr};
    for (size_t i = 0; i < 3; ++i) {
        if (registered[i]) {
            routes_->showOnlineBanner(withFriendButton[i], text, skin);
            routes_->showFriendButton(withFriendButton[i]);
            return;
        }
    }
}

// The player's own id is never a friend, even if the friends list contains it. Entries that
// getFriend cannot deliver are skipped, so friendId is compared only after a successful read.
bool CommonGameManager::isFriend(const std::string& id) const {
    if (id == app().getMyFacebookID()) {
        return false;
    }
    CommonScoreManager* scores = CommonScoreManager::sharedManager();
    const int count = scores->getNumberOfFriends();
    std::string friendId;
    for (int i = 0; i < count; ++i) {
        if (scores->getFriend(i, friendId) && friendId == id) {
            return true;
        }
    }
    return false;
}

void CommonGameManager::resetDelegate() { friendsScreen_ = nullptr; }

void CommonGameManager::forgetFriendsScreen(const VornMatch* screen) {
    // The comparison protects a newer screen: if A asked for friends and then B did, A going away
    // must not clear the pointer to B.
    if (screen && friendsScreen_ == screen) {
        friendsScreen_ = nullptr;
    }
}

void CommonGameManager::forgetMenu(const VornMenu* menu) {
    // A menu that is no longer the registered one leaves the pointer alone. Once it is cleared,
    // liveTimeResult sends times to the latency test instead.
    if (menu && vornMenuP_ == menu) {
        vornMenuP_ = nullptr;
    }
}
