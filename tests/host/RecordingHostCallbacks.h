/*
 * Lets a test stand in for the receiver of host callbacks. Calls arrive through the overrides and
 * are kept as text in a public list, while the answers come from public fields that a test may
 * change at any moment. A function the test supplies lets it react during a message delivery
 * rather than afterwards.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/HostCallbacks.h"

// Records every host callback as "name(arg,arg,...)"; the two callbacks that
// answer return the values the test sets. onLiveData runs inside liveData.
class RecordingHostCallbacks : public host::HostCallbacks {
public:
    // One list for all callbacks, so a test can check their order relative to each other as well
    // as their arguments.
    std::vector<std::string> calls;
    bool loggedIn = false;
    int userId = 0;
    // Empty by default, and calling an empty std::function throws, so it has to be tested before
    // it is run.
    std::function<void(const std::string& message, const std::string& channel)> onLiveData;

    void callRandSend() override;
    void callRandComplete() override;
    void liveData(const std::string& message, const std::string& channel) override;
    void connectedToChannel(const std::string& channel) override;
    void setGameCenterName(const std::string& name, bool flag) override;
    void setChatText(const std::string& text) override;
    void giveCrystals(int amount, bool isPurchase) override;
    void tapPoints(int total) override;
    bool facebookLoggedIn() override;
    // scoreB comes before scoreA; both are ints, so a swapped pair would compile unnoticed.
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

private:
    // Arguments must already be text; callbacks without parameters rely on the empty default.
    void record(const std::string& method, const std::vector<std::string>& args = {});
};
