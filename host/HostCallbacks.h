#pragma once

#include <string>
#include <vector>

namespace host {

// What the host delivers to the game: one method per native callback of the
// host activity, with its arguments converted to plain values, in the host's
// order. Both hosts call it on the game-loop thread. The game installs one
// implementation that routes each call on.
class HostCallbacks {
public:
    virtual ~HostCallbacks() = default;

    virtual void callRandSend() = 0;
    virtual void callRandComplete() = 0;
    virtual void liveData(const std::string& message, const std::string& channel) = 0;
    virtual void connectedToChannel(const std::string& channel) = 0;
    virtual void setGameCenterName(const std::string& name, bool flag) = 0;
    virtual void setChatText(const std::string& text) = 0;
    virtual void giveCrystals(int amount, bool isPurchase) = 0;
    virtual void tapPoints(int total) = 0;
    virtual bool facebookLoggedIn() = 0;
    virtual void setMatch(const std::string& name, const std::string& id, int scoreB, int scoreA,
                          const std::string& text) = 0;
    virtual void submitRace(const std::string& name, const std::string& id, const std::string& textA,
                            const std::string& textB, int raceId, float valueC, float valueB) = 0;
    virtual void friendResult(int count, const std::vector<std::string>& ids,
                              const std::vector<std::string>& names) = 0;
    virtual void report() = 0;
    virtual void acceptInvite(bool isRevenge, const std::string& id) = 0;
    virtual void ignoreInvite(bool isRevenge, const std::string& id) = 0;
    virtual void setFBNameAndID(const std::string& nickname, const std::string& id,
                                const std::string& fullName) = 0;
    virtual void abBotPercent(double share) = 0;
    virtual void abMinPlaysForAd(int count) = 0;
    virtual void abRaceCostWin(const std::string& values) = 0;
    virtual void abShopPricing(const std::string& values) = 0;
    virtual void abLevelLocking(const std::string& values) = 0;
    virtual int abGetUserID() = 0;
    virtual void abSetUserID(int id) = 0;
    virtual void abLoadCache() = 0;

    // The receiver of callbacks that arrive as exported natives (not owned; nullptr: none).
    static void install(HostCallbacks* callbacks);
    static HostCallbacks* installed();
};

}  // namespace host
