/*
 * Carries out the live code's requests by passing them on to the running game. Channel traffic,
 * time checks, friends and native dialogs go to the shared CommonGameManager; chat lines and
 * reports go to the GameApplication and are dropped while there is none. The class keeps no state
 * and looks both objects up on each call. Only openChallengeLobby has steps of its own, whose
 * order matters.
 */
#include "Classes/live/GameLiveServices.h"

#include <sys/time.h>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/FacadeRoutes.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/TimeOfDay.h"

// May be null, so the methods here that use it test it first.
GameApplication* GameLiveServices::application() {
    return GameApplication::sharedApplication();
}

// Like the other calls through sharedManager(), this uses the result directly and needs the
// manager to exist.
void GameLiveServices::publish(const std::string& message, const std::string& channel) {
    CommonGameManager::sharedManager()->livePublish(message, channel);
}

void GameLiveServices::joinChannel(const std::string& channel) {
    CommonGameManager::sharedManager()->liveJoinChannel(channel);
}

void GameLiveServices::leaveChannel(const std::string& channel) {
    CommonGameManager::sharedManager()->liveLeaveChannel(channel);
}

void GameLiveServices::checkTime() {
    CommonGameManager::sharedManager()->liveCheckTime();
}

std::string GameLiveServices::uuid() {
    return CommonGameManager::sharedManager()->getUUID();
}

void GameLiveServices::randSendTimer(double seconds, bool complete) {
    CommonGameManager::sharedManager()->liveRandSendTimer(seconds, complete);
}

void GameLiveServices::logEvent(const std::string& name) {
    CommonGameManager::sharedManager()->logEvent(name);
}

// Whole seconds only: the microseconds are dropped, so 12.9 s gives 12. On failure seconds is left
// as it was and the caller must look at the result.
bool GameLiveServices::secondsNow(long& seconds) {
    struct timeval now;
    if (!engine::getTimeOfDay(&now)) {
        return false;
    }
    seconds = static_cast<long>(now.tv_sec);
    return true;
}

bool GameLiveServices::isFriend(const std::string& facebookId) {
    return CommonGameManager::sharedManager()->isFriend(facebookId);
}

void GameLiveServices::notifyFriendOnline(const std::string& name, int trophies, int driver) {
    CommonGameManager::sharedManager()->notifyFriendOnlineNative(name, trophies, driver);
}

void GameLiveServices::showNativeGameInvite(const std::string& name, const std::string& id, bool revenge) {
    CommonGameManager::sharedManager()->showNativeGameInvite(name, id, revenge);
}

void GameLiveServices::messageBox(const std::string& text, const std::string& title) {
    // The engine:: prefix is needed: without it the name would find this method and call itself
    // without end.
    engine::messageBox(text, title);
}

// Leaves whatever screen is open and opens the lobby as host of a revenge match. The chat is
// cleaned up first, while the application's pointers still tell which screen is showing; then
// those pointers are cleared, and the lobby is opened last. Without an application nothing
// happens.
void GameLiveServices::openChallengeLobby() {
    GameApplication* app = application();
    if (!app) {
        return;
    }
    FacadeRoutes* routes = CommonGameManager::sharedManager()->routes();
    // Only the first screen found is cleaned up, in the order menu, loading, winners. With none of
    // them set the chat clean-up is skipped, but the lobby still opens.
    if (app->getPVornMenu()) {
        routes->cleanUpChat(FacadeRoutes::Screen::Menu);
    } else if (app->getPLoadingLive()) {
        // The loading screen's chat is cleaned up as the lobby's.
        routes->cleanUpChat(FacadeRoutes::Screen::Lobby);
    } else if (app->getPVornWinners()) {
        routes->cleanUpChat(FacadeRoutes::Screen::Winners);
    }
    app->setHud(nullptr);
    app->setGame(nullptr);
    app->setFlinderMatch(nullptr);
    app->setPVornMenu(nullptr);
    app->setPVornWinners(nullptr);
    app->setPLoadingLive(nullptr);
    // Has to follow the resets above, which could otherwise wipe pointers set while the lobby
    // opens.
    routes->openLobby(LobbyModeRevengeHost);
}

void GameLiveServices::addChatText(const std::string& text, const std::string& name, int trophies,
                                   int driver) {
    // Logged even when there is no application to show it. Player text is passed as an argument,
    // never as the pattern, so a percent sign in it does no harm.
    engine::log("world chat %s (%d, %d): %s", name.c_str(), trophies, driver, text.c_str());
    if (GameApplication* app = application()) {
        app->addChatText(text, name, trophies, driver);
    }
}

// Same path as addChatText, but into the application's separate race chat.
void GameLiveServices::addRaceChatText(const std::string& text, const std::string& name, int trophies,
                                       int driver) {
    engine::log("race chat %s (%d, %d): %s", name.c_str(), trophies, driver, text.c_str());
    if (GameApplication* app = application()) {
        app->addRaceChatText(text, name, trophies, driver);
    }
}

void GameLiveServices::clearChat() {
    if (GameApplication* app = application()) {
        app->clearChat();
    }
}

void GameLiveServices::clearRaceChat() {
    if (GameApplication* app = application()) {
        app->clearRaceChat();
    }
}

// The short form for reports without a moderator's signature; logging and delivery happen in
// addModerationReport.
void GameLiveServices::addReportedName(const std::string& reported, const std::string& reporter, int value) {
    addModerationReport(reported, reporter, value, false);
}

void GameLiveServices::addModerationReport(const std::string& reported, const std::string& reporter, int value,
                                           bool moderatorSigned) {
    // A signed report with value 2 ends in "(2, signed)", an unsigned one in "(2)".
    engine::log("report of %s by %s (%d%s)", reported.c_str(), reporter.c_str(), value,
                moderatorSigned ? ", signed" : "");
    if (GameApplication* app = application()) {
        app->addReportedName(reported, reporter, value, moderatorSigned);
    }
}
