#pragma once

#include "host/HostCallbacks.h"

// The game's receiver of the host callbacks: each hands its arguments at
// once to the application object, the facade (CommonGameManager, which
// passes live events on to the live manager) or the local score records.
// Before the application object exists every callback is logged and
// skipped, answering false or 0 where it returns a value.
class GameHostCallbacks : public host::HostCallbacks {
public:
    static GameHostCallbacks* shared();

    void callRandSend() override;
    void callRandComplete() override;
    void liveData(const std::string& message, const std::string& channel) override;
    void connectedToChannel(const std::string& channel) override;
    void setGameCenterName(const std::string& name, bool flag) override;
    void setChatText(const std::string& text) override;
    void giveCrystals(int amount, bool isPurchase) override;
    void tapPoints(int total) override;
    bool facebookLoggedIn() override;
    void setMatch(const std::string& name, const std::string& id, int scoreB, int scoreA,
                  const std::string& text) override;
    void submitRace(const std::string& name, const std::string& id, const std::string& textA,
                    const std::string& textB, int raceId, float valueC, float valueB) override;
    void friendResult(int count, const std::vector<std::string>& ids,
                      const std::vector<std::string>& names) override;
    void report() override;
    void acceptInvite(bool isRevenge, const std::string& id) override;
    void ignoreInvite(bool isRevenge, const std::string& id) override;
    void setFBNameAndID(const std::string& nickname, const std::string& id, const std::string& fullName) override;
    void abBotPercent(double share) override;
    void abMinPlaysForAd(int count) override;
    void abRaceCostWin(const std::string& values) override;
    void abShopPricing(const std::string& values) override;
    void abLevelLocking(const std::string& values) override;
    int abGetUserID() override;
    void abSetUserID(int id) override;
    void abLoadCache() override;
};
