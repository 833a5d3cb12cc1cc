/*
 * Receives calls from the host and passes them into the game. Each callback first goes through
 * applicationFor or facadeFor, which log the native name and yield nullptr until the application
 * object exists; the callback then ends without touching any manager. Past that gate the arguments
 * go on within the same call, and nothing is queued, so a callback that comes too early is lost
 * and not replayed. The receiver has no fields: what the callbacks change lives in the application
 * object and the managers.
 */
#include "Classes/app/GameHostCallbacks.h"

#include <cmath>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "engine/Log.h"

namespace {

// A/B caches shorter than this hold no values worth applying.
constexpr size_t kShortestCache = 4;

// The application object, or nullptr (logged) before start-up made it.
GameApplication* applicationFor(const char* native) {
    GameApplication* app = GameApplication::sharedApplication();
    if (!app) engine::log("%s before start-up: ignored", native);
    return app;
}

// Tests the application object first, so CommonGameManager::sharedManager() is not even called
// before start-up. The native name serves only for the log line.
CommonGameManager* facadeFor(const char* native) {
    return applicationFor(native) ? CommonGameManager::sharedManager() : nullptr;
}

}  // namespace

// The receiver is built on the first call and lives until the program ends. Callers get a pointer
// to a static object and must not delete it.
GameHostCallbacks* GameHostCallbacks::shared() {
    static GameHostCallbacks callbacks;
    return &callbacks;
}

void GameHostCallbacks::callRandSend() {
    if (CommonGameManager* facade = facadeFor("nativeCallRandSend")) facade->callRandSend();
}

void GameHostCallbacks::callRandComplete() {
    if (CommonGameManager* facade = facadeFor("nativeCallRandComplete")) facade->callRandComplete();
}

void GameHostCallbacks::liveData(const std::string& message, const std::string& channel) {
    if (CommonGameManager* facade = facadeFor("nativeLiveData")) facade->liveData(message, channel);
}

void GameHostCallbacks::connectedToChannel(const std::string& channel) {
    if (CommonGameManager* facade = facadeFor("nativeConnectedToChannel")) facade->connectedToChannel(channel);
}

void GameHostCallbacks::setGameCenterName(const std::string& name, bool flag) {
    if (CommonGameManager* facade = facadeFor("nativeSetGameCenterName")) facade->setGameCenterName(name, flag);
}

void GameHostCallbacks::setChatText(const std::string& text) {
    if (CommonGameManager* facade = facadeFor("nativeSetChatText")) facade->setChatText(text);
}

void GameHostCallbacks::giveCrystals(int amount, bool isPurchase) {
    GameApplication* app = applicationFor("nativeGiveCrystals");
    if (!app) return;
    // The crystals are added whether or not they were bought; only a purchase is logged as well,
    // with the same amount. giveCrystals(50, false) adds 50 and logs nothing.
    app->addCrystals(amount, isPurchase);
    if (isPurchase) {
        app->logIAP(amount);
    }
}

void GameHostCallbacks::tapPoints(int total) {
    if (GameApplication* app = applicationFor("nativeTapPoints")) app->updateTapPoints(total);
}

bool GameHostCallbacks::facebookLoggedIn() {
    GameApplication* app = applicationFor("nativeFacebookLoggedIn");
    // The null test comes first, so getFacebookLoggedIn() is not reached without an application
    // object.
    return app && app->getFacebookLoggedIn();
}

void GameHostCallbacks::setMatch(const std::string& name, const std::string& id, int scoreB, int scoreA,
                                 const std::string& text) {
    // Only the presence of the application object matters here; the score manager is fetched after
    // this test, so that an early call leaves it alone.
    if (!applicationFor("nativeSetMatch")) return;
    CommonScoreManager* scores = CommonScoreManager::sharedManager();
    // A non-zero scoreB drops the other side of the match: with scoreB 7, scoreA 5 and text "x",
    // submitMatch gets "", 0 and 7. With scoreB 0 the same call passes "x", 5 and 0. The id goes
    // before the name in submitMatch, the reverse of the order they arrive in, and as both are
    // strings the compiler would not notice a swap.
    if (scoreB != 0) {
        scores->submitMatch(id, name, "", 0, scoreB);
    } else {
        scores->submitMatch(id, name, text, scoreA, scoreB);
    }
}

void GameHostCallbacks::submitRace(const std::string& name, const std::string& id, const std::string& textA,
                                   const std::string& textB, int raceId, float valueC, float valueB) {
    if (!applicationFor("nativeSubmitRace")) return;
    // Here too the id moves ahead of the name; the other arguments keep their order.
    CommonScoreManager::sharedManager()->submitRace(id, name, textA, textB, raceId, valueC, valueB);
}

void GameHostCallbacks::friendResult(int count, const std::vector<std::string>& ids,
                                     const std::vector<std::string>& names) {
    CommonGameManager* facade = facadeFor("nativeFriendResult");
    if (!facade) return;
    // The names are logged before the hand-over, so the log shows them as they came from the host.
    // An empty list logs nothing but is still passed on.
    for (const std::string& name : names) {
        engine::log("raw string %s", name.c_str());
    }
    facade->friendResultWithArrays(count, ids, names);
}

void GameHostCallbacks::report() {
    if (CommonGameManager* facade = facadeFor("nativeReport")) facade->finalReportUser();
}

void GameHostCallbacks::acceptInvite(bool isRevenge, const std::string& id) {
    if (CommonGameManager* facade = facadeFor("nativeAcceptInvite")) facade->acceptInvite(isRevenge, id);
}

void GameHostCallbacks::ignoreInvite(bool isRevenge, const std::string& id) {
    if (CommonGameManager* facade = facadeFor("nativeIgnoreInvite")) facade->ignoreInvite(isRevenge, id);
}

void GameHostCallbacks::setFBNameAndID(const std::string& nickname, const std::string& id,
                                       const std::string& fullName) {
    if (CommonGameManager* facade = facadeFor("nativeSetFBNameAndID")) facade->setFBNameAndID(nickname, id, fullName);
}

void GameHostCallbacks::abBotPercent(double share) {
    GameApplication* app = applicationFor("nativeABBotPercent");
    if (!app) return;
    // NaN and both infinities stop here, so the percentage already set stays in force. A finite
    // share is only narrowed to float, not scaled: 0.25 is stored as 0.25, not as 25.
    if (!std::isfinite(share)) {
        engine::log("bot share is not a number: ignored");
        return;
    }
    app->setBotGamePercentage(static_cast<float>(share));
}

void GameHostCallbacks::abMinPlaysForAd(int count) {
    if (GameApplication* app = applicationFor("nativeABMinPlaysForAd")) app->setMinPlaysForAd(count);
}

void GameHostCallbacks::abRaceCostWin(const std::string& values) {
    if (CommonGameManager* facade = facadeFor("nativeABRaceCostWin")) facade->abSetRaceCostWin(values);
}

void GameHostCallbacks::abShopPricing(const std::string& values) {
    if (CommonGameManager* facade = facadeFor("nativeABShopPricing")) facade->abSetShopPricing(values);
}

void GameHostCallbacks::abLevelLocking(const std::string& values) {
    if (CommonGameManager* facade = facadeFor("nativeABLevelLocking")) facade->abSetLevelLocking(values);
}

int GameHostCallbacks::abGetUserID() {
    GameApplication* app = applicationFor("nativeABGetUserID");
    // Without an application object the answer is 0, so a caller cannot tell that case from a
    // stored id of 0.
    return app ? app->getABUserID() : 0;
}

void GameHostCallbacks::abSetUserID(int id) {
    if (GameApplication* app = applicationFor("nativeABSetUserID")) app->setABUserID(id);
}

void GameHostCallbacks::abLoadCache() {
    GameApplication* app = applicationFor("nativeABLoadCache");
    if (!app) return;
    CommonGameManager* facade = CommonGameManager::sharedManager();
    // The three values are cleared before the caches are applied. Doing it afterwards could wipe
    // out what the caches have just set.
    app->setRaceCost(0);
    app->setCashForWin(0);
    app->setIAPView(0);
    // Each cache is judged by its own length, so one short text does not hold back the others:
    // three characters are skipped, four are applied. An empty cache is skipped in the same way.
    if (app->getIAPViewCache().size() >= kShortestCache) facade->abSetRaceCostWin(app->getIAPViewCache());
    if (app->getPricingCache().size() >= kShortestCache) facade->abSetShopPricing(app->getPricingCache());
    if (app->getLevelLockCache().size() >= kShortestCache) facade->abSetLevelLocking(app->getLevelLockCache());
}
