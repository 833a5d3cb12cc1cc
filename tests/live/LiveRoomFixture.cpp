/*
 * Puts one manager into a room with recording collaborators, feeds it hand-written messages
 * through liveData and prints the outcome as text. The constructor sets the client state first and
 * clears the setup traffic last, so a test counts only the messages it causes itself. The fixture
 * keeps its own reference to the lobby until the destructor, so tests can read it after the
 * manager has let go of it.
 */
#include "tests/live/LiveRoomFixture.h"

#include <sstream>

#include "Classes/live/LivePlayer.h"
#include "tests/support/LivePlayerProfile.h"

LiveRoomFixture::LiveRoomFixture() : lobby(new RecordingLobby()) {
    testing_support::LivePlayerProfile::apply(services.app);
    services.clientId = "uuid-a";
    manager.setMyUUID("uuid-a");
    manager.setMyChannel(kRoom);
    manager.setMyLiveID(2);
    manager.findNewGame(lobby);
    manager.setRaceListener(&race);
    // Drops whatever findNewGame published or counted; the joined and left lists are not reset
    // here.
    services.sent.clear();
    services.timeChecks = 0;
}

LiveRoomFixture::~LiveRoomFixture() {
    // The manager has to drop its pointer before the release below, which may free the lobby.
    manager.setLoadingScreenNULL();
    lobby->release();
}

void LiveRoomFixture::receive(const std::string& message, const std::string& channel) {
    manager.liveData(message, channel);
}

void LiveRoomFixture::receiveOwnJoin() {
    receive("j,3,uuid-a,2,Ann,3,12,5,2500,7");
}

void LiveRoomFixture::receiveJoin(int liveID, const std::string& name) {
    // (3, "Bob") gives "j,3,uuid-Bob,3,Bob,1,2,3,1500,4"; a comma in the name would shift the
    // fields after it.
    receive("j,3,uuid-" + name + "," + std::to_string(liveID) + "," + name + ",1,2,3,1500,4");
}

std::string LiveRoomFixture::snapshot() const {
    std::ostringstream out;
    for (const LivePlayer* p : manager.getLivePlayers()) {
        // The skins run together without separators: driver 3, car 12, wheel 5 and fire 7 print as
        // 31257.
        out << "racer " << p->getLiveID() << " " << p->getFacebookName() << " " << p->getUniqueID() << " "
            << p->getDriverSkin() << p->getCarSkin() << p->getWheelSkin() << p->getFireSkin() << " "
            << p->getFinishTime() << "/" << p->getLocalFinishTime() << "\n";
    }
    const LivePlayer* own = manager.getMyLivePlayer();
    out << "own " << (own ? own->getLiveID() : 0) << " channel " << manager.getMyChannel() << " lobby "
        << (manager.getLoadingScreen() != nullptr) << " ready " << manager.getReadyCount() << " started "
        << manager.isStarted() << "\n";
    out << "sent " << services.sent.size() << " joined " << services.joined.size() << " left "
        << services.left.size() << " chat " << services.chat.size() << " boxes " << services.boxes.size()
        << " invites " << services.invites.size() << " banners " << services.onlineBanners.size() << " reports "
        << services.reports.size() << " events " << services.events.size() << "\n";
    for (const std::string& call : race.calls) out << "race " << call << "\n";
    for (const std::string& text : lobby->texts) out << "text " << text << "\n";
    for (int level : lobby->levels) out << "level " << level << "\n";
    out << "cards " << lobby->getCardCount() << " rejected " << services.app.getLastNameRejectedBy() << "\n";
    return out.str();
}
