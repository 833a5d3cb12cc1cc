#include "Classes/live/LoadingLive.h"

#include "Classes/app/GameApplication.h"
#include "engine/Ref.h"

namespace {
constexpr int kBusySeconds = 60;
}

LoadingLive* LoadingLive::node() {
    LoadingLive* lobby = new LoadingLive();
    return engine::autoreleased(lobby, lobby->init());
}

void LoadingLive::updateText(const std::string& text) {
    status_ = text;
}

void LoadingLive::updatePlayers() {
    ++cards_;
}

void LoadingLive::clearPlayers() {
    cards_ = 0;
}

void LoadingLive::updateNumInLobby(int) {}

void LoadingLive::setupDone(int level) {
    GameApplication* app = GameApplication::sharedApplication();
    if (app) {
        if (app->getPLoadingLive() == this) {
            app->setPLoadingLive(nullptr);
        }
        app->setLastNameRejectedBy("");
        app->setAvailableForRevenge(kBusySeconds);
        app->setMatchType(GameApplication::kMatchTypeLive);
    }
    settingUp_ = true;
    level_ = level;
    updateText("Ready! Starting Game...");
}
