#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/live/VornLiveManager.h"
#include "host/DesktopHostPlatform.h"
#include "host/HostCallbacks.h"
#include "host/LocalLiveHub.h"
#include "tests/live/RecordingLiveServices.h"
#include "tests/live/RecordingLobby.h"

// One live client of a test: its own live manager, lobby screen and desktop
// host on a shared in-process hub. The host's live callbacks reach this
// client's manager; its local clock runs `skew` seconds ahead of the server.
class BusLiveClient : public host::HostCallbacks {
public:
    BusLiveClient(std::shared_ptr<host::LocalLiveHub> hub, const std::string& uuid, double skew);
    ~BusLiveClient() override;

    // One frame at the given server time: the local clock follows it, then
    // the host delivers what arrived and the timers now due.
    void frame(double serverSeconds, double dt);

    void callRandSend() override { manager.lobbyRandSend(); }
    void callRandComplete() override { manager.lobbyRandComplete(); }
    void liveData(const std::string& message, const std::string& channel) override {
        manager.liveData(message, channel);
    }
    void connectedToChannel(const std::string& channel) override { manager.connectedToChannel(channel); }
    void setGameCenterName(const std::string&, bool) override {}
    void setChatText(const std::string&) override {}
    void giveCrystals(int, bool) override {}
    void tapPoints(int) override {}
    bool facebookLoggedIn() override { return false; }
    void setMatch(const std::string&, const std::string&, int, int, const std::string&) override {}
    void submitRace(const std::string&, const std::string&, const std::string&, const std::string&, int, float,
                    float) override {}
    void friendResult(int, const std::vector<std::string>&, const std::vector<std::string>&) override {}
    void report() override {}
    void acceptInvite(bool, const std::string&) override {}
    void ignoreInvite(bool, const std::string&) override {}
    void setFBNameAndID(const std::string&, const std::string&, const std::string&) override {}
    void abBotPercent(double) override {}
    void abMinPlaysForAd(int) override {}
    void abRaceCostWin(const std::string&) override {}
    void abShopPricing(const std::string&) override {}
    void abLevelLocking(const std::string&) override {}
    int abGetUserID() override { return 0; }
    void abSetUserID(int) override {}
    void abLoadCache() override {}

    RecordingLiveServices services;
    host::DesktopHostPlatform platform;
    VornLiveManager manager;
    RecordingLobby* lobby;
    double skew;
};
