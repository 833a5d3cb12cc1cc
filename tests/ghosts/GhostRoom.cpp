/*
 * Puts the manager into a live match as live ID 2 and adds racers by feeding it join messages.
 */
#include "tests/ghosts/GhostRoom.h"

#include "Classes/live/LivePlayer.h"

GhostRoom::GhostRoom() {
    services.app.setMyFacebookName("Ann");
    services.app.setMatchType(GameApplication::kMatchTypeLive);
    manager.setMyUUID("uuid-test");
    manager.setMyChannel(kRoom);
    manager.setMyLiveID(2);
}

LivePlayer* GhostRoom::join(int liveID) {
    const std::string id = std::to_string(liveID);
    // The own racer must join under the manager's own UUID; others get one from their ID.
    const std::string uuid = liveID == manager.getMyLiveID() ? manager.getMyUUID() : "uuid-" + id;
    receive("j,3," + uuid + "," + id + ",Racer" + id + ",1,2,3,1500,4");
    return manager.getPlayerWithID(liveID);
}
