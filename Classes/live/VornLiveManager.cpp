#include "Classes/live/VornLiveManager.h"

#include "Classes/app/CommonGameManager.h"
#include "engine/Log.h"

namespace {
const char kWorldChannel[] = "world";
}

VornLiveManager* VornLiveManager::sharedManager() {
    static VornLiveManager* instance = new VornLiveManager();
    return instance;
}

void VornLiveManager::joinWorld(bool announce) {
    engine::log("JOIN WORLD");
    CommonGameManager::sharedManager()->liveJoinChannel(kWorldChannel);
}

void VornLiveManager::leaveWorld() {
    CommonGameManager::sharedManager()->liveLeaveChannel(kWorldChannel);
}

void VornLiveManager::leaveGameChannel() {
    engine::log("LEAVE GAME CHANNEL");
}
