/*
 * Passes requests from the app layer on to the game's live manager, its screens or the director.
 * Live calls go straight to the VornLiveManager singleton. Calls keyed by a Screen value compare
 * it with the screens that support the request, fetch the match from GameApplication, forward and
 * return; a value that matches nothing falls through to a log line. Scene openers build a scene
 * and hand it to the director. The object has no fields, so its targets are looked up at each call
 * or passed in by the caller.
 */
#include "Classes/game/GameFacadeRoutes.h"

#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/VornMatch.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/IntroScene.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/shop/VornShop.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Turns an unsupported request into a log line instead of an error: chatMessageSent(Screen::Shop)
// logs "chat sent: no shop screen in this build" and the caller carries on.
void notYetReachable(const char* what, const char* screen) {
    engine::log("%s: no %s screen in this build", what, screen);
}

}  // namespace

// The function-local static is built on the first call and lives until the program exits, so
// callers must not delete the pointer.
GameFacadeRoutes* GameFacadeRoutes::shared() {
    static GameFacadeRoutes routes;
    return &routes;
}

// Answers string literals, which the caller need not free. The switch has no default, which lets a
// compiler warn about a newly added enumerator; the final return catches values outside the enum.
const char* GameFacadeRoutes::screenName(Screen screen) {
    switch (screen) {
        case Screen::Hud: return "race overlay";
        case Screen::Lobby: return "lobby";
        case Screen::Shop: return "shop";
        case Screen::Menu: return "main menu";
        case Screen::Winners: return "results";
        case Screen::Friends: return "friends";
    }
    return "unknown";
}

void GameFacadeRoutes::lobbyRandSend() { VornLiveManager::sharedManager()->lobbyRandSend(); }

void GameFacadeRoutes::lobbyRandComplete() { VornLiveManager::sharedManager()->lobbyRandComplete(); }

// Both arguments are strings, so swapping message and channel would still compile; keep the order
// the same here and in the manager.
void GameFacadeRoutes::liveData(const std::string& message, const std::string& channel) {
    VornLiveManager::sharedManager()->liveData(message, channel);
}

void GameFacadeRoutes::connectedToChannel(const std::string& channel) {
    VornLiveManager::sharedManager()->connectedToChannel(channel);
}

// Two doubles again: latency comes first and the server time second.
void GameFacadeRoutes::recvTimeLatencyTest(double latency, double serverTime) {
    VornLiveManager::sharedManager()->recvTimeLatencyTest(latency, serverTime);
}

void GameFacadeRoutes::joinWorld(bool announce) { VornLiveManager::sharedManager()->joinWorld(announce); }

void GameFacadeRoutes::leaveWorld() { VornLiveManager::sharedManager()->leaveWorld(); }

void GameFacadeRoutes::leaveGameChannel() { VornLiveManager::sharedManager()->leaveGameChannel(); }

void GameFacadeRoutes::sendChatMessage(const std::string& text, bool raceChat) {
    VornLiveManager::sharedManager()->sendChatMessage(text, raceChat);
}

void GameFacadeRoutes::reportName(const std::string& name) { VornLiveManager::sharedManager()->reportName(name); }

void GameFacadeRoutes::ignoreInvite(const std::string& inviterId) {
    VornLiveManager::sharedManager()->ignoreInvite(inviterId);
}

// Takes four steps to leave a lobby: it detaches the loading screen from the manager, aborts the
// search, empties the player list and turns the private-game flag off. Leaving out the last would
// carry the private setting into the next search.
void GameFacadeRoutes::abandonLobby() {
    VornLiveManager* live = VornLiveManager::sharedManager();
    live->setLoadingScreenNULL();
    live->abortFindGame();
    live->clearLivePlayers();
    live->setPrivateGame(false);
}

// Does only the first step of abandonLobby(), so a running search, the player list and the private
// flag are not touched here.
void GameFacadeRoutes::dropLobbyScreen() { VornLiveManager::sharedManager()->setLoadingScreenNULL(); }

// The caller supplies the menu, so no registered screen is looked up; it must not be null.
void GameFacadeRoutes::menuReceivedTime(VornMenu* menu, double serverTime) { menu->recvTime(serverTime); }

// Menu, Lobby and Winners take this call, the same three as in cleanUpChat(). Keep both lists in
// step when a screen gains chat.
void GameFacadeRoutes::chatMessageSent(Screen screen) {
    if (screen == Screen::Menu) {
        GameApplication::sharedApplication()->getPVornMenu()->chatMessageSent();
        return;
    }
    if (screen == Screen::Lobby) {
        GameApplication::sharedApplication()->getPLoadingLive()->chatMessageSent();
        return;
    }
    if (screen == Screen::Winners) {
        GameApplication::sharedApplication()->getPVornWinners()->chatMessageSent();
        return;
    }
    notYetReachable("chat sent", screenName(screen));
}

void GameFacadeRoutes::cleanUpChat(Screen screen) {
    if (screen == Screen::Menu) {
        GameApplication::sharedApplication()->getPVornMenu()->cleanUpChat();
        return;
    }
    if (screen == Screen::Lobby) {
        GameApplication::sharedApplication()->getPLoadingLive()->cleanUpChat();
        return;
    }
    if (screen == Screen::Winners) {
        GameApplication::sharedApplication()->getPVornWinners()->cleanUpChat();
        return;
    }
    notYetReachable("clean up chat", screenName(screen));
}

void GameFacadeRoutes::showOnlineBanner(Screen screen, const std::string& text, int skin) {
    GameApplication* app = GameApplication::sharedApplication();
    // Stays null both for a screen without a branch, such as Friends, and for a supported screen
    // whose getter answers null. The single test below handles both cases by logging and showing
    // nothing.
    engine::Node* layer = nullptr;
    if (screen == Screen::Hud) {
        layer = app->getHud();
    } else if (screen == Screen::Menu) {
        layer = app->getPVornMenu();
    } else if (screen == Screen::Lobby) {
        layer = app->getPLoadingLive();
    } else if (screen == Screen::Shop) {
        layer = app->getPVornShop();
    } else if (screen == Screen::Winners) {
        layer = app->getPVornWinners();
    }
    if (!layer) {
        notYetReachable("online banner", screenName(screen));
        return;
    }
    VornHUD::showAchievementOrOnline(layer, text, true, skin);
}

// Menu, Winners and Shop have the button; Hud, Lobby and Friends end in the log line.
void GameFacadeRoutes::showFriendButton(Screen screen) {
    if (screen == Screen::Menu) {
        GameApplication::sharedApplication()->getPVornMenu()->showFriendButton();
        return;
    }
    if (screen == Screen::Winners) {
        GameApplication::sharedApplication()->getPVornWinners()->showFriendButton();
        return;
    }
    if (screen == Screen::Shop) {
        GameApplication::sharedApplication()->getPVornShop()->showFriendButton();
        return;
    }
    notYetReachable("friend button", screenName(screen));
}

// Takes no Screen value, since the friends list has its own getter. Screen::Friends has no branch
// in the screen-keyed methods here and serves only to name the screen in logs.
void GameFacadeRoutes::refreshFriends() { GameApplication::sharedApplication()->getFlinderMatch()->refreshFriends(); }

void GameFacadeRoutes::refreshCounters(Screen screen) {
    if (screen == Screen::Winners) {
        GameApplication::sharedApplication()->getPVornWinners()->refreshCoins();
        return;
    }
    notYetReachable("refresh counters", screenName(screen));
}

// Covers Menu and Lobby only; a refresh for Winners is logged, although that screen does take
// chatMessageSent() and cleanUpChat().
void GameFacadeRoutes::refreshChat(Screen screen) {
    if (screen == Screen::Menu) {
        GameApplication::sharedApplication()->getPVornMenu()->refreshChat();
        return;
    }
    if (screen == Screen::Lobby) {
        GameApplication::sharedApplication()->getPLoadingLive()->refreshChat();
        return;
    }
    notYetReachable("refresh chat", screenName(screen));
}

// Pauses through the overlay's own button handler with a null sender, so buttonPause() must not
// depend on its argument.
void GameFacadeRoutes::pauseRace() { GameApplication::sharedApplication()->getHud()->buttonPause(nullptr); }

void GameFacadeRoutes::friendResult(VornMatch* screen, int count, const std::vector<std::string>& ids,
                                    const std::vector<std::string>& names) {
    screen->friendResult(count, ids, names);
}

void GameFacadeRoutes::openLobby(int mode) {
    engine::Scene* lobby = LoadingLive::scene(mode);
    // With no lobby to show, the director is left alone and the current scene keeps running.
    if (!lobby) {
        engine::log("open lobby in mode %d: the lobby could not be made", mode);
        return;
    }
    engine::Director::shared()->replaceScene(lobby);
}

void GameFacadeRoutes::openMainMenu() { engine::Director::shared()->replaceScene(VornMenu::scene()); }

void GameFacadeRoutes::runIntro() { engine::Director::shared()->runWithScene(IntroScene::scene()); }
