/*
 * Wires one live manager to its recording services and desktop host, then steps them by frames.
 */
#include "tests/live/BusLiveClient.h"

#include <cmath>

#include "host/LocalLiveBus.h"

BusLiveClient::BusLiveClient(std::shared_ptr<host::LocalLiveHub> hub, const std::string& uuid, double skew)
    : platform(std::make_unique<host::LocalLiveBus>(std::move(hub)), uuid),
      manager(services),
      lobby(new RecordingLobby()),
      skew(skew) {
    services.clientId = uuid;
    services.app.setMyFacebookName(uuid);
    platform.setCallbacks(this);
    services.bind(&platform, &manager);
}

BusLiveClient::~BusLiveClient() {
    // Comes before the release, so that the manager no longer points at the lobby screen.
    manager.setLoadingScreenNULL();
    lobby->release();
}

void BusLiveClient::frame(double serverSeconds, double dt) {
    // Set before beginFrame, so callbacks see this frame's clock: 1000.4 with skew 2.5 gives 1002.
    services.localSeconds = static_cast<long>(std::floor(serverSeconds + skew));
    platform.beginFrame(dt);
}
