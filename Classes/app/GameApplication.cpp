/*
 * Runs the launch, background and foreground steps and keeps the game state consistent with its
 * save. A load reads the file through CommonGameManager, repairs selections, applies first-run
 * defaults to an empty state, forces some values and last copies the stat strings into the
 * VornShopTables arrays; a save goes the other way, turning the arrays into strings first.
 * Ownership calls go through tables of getter and setter pointers indexed by item. Chat goes to
 * two logs and the moderation object, and screens are reached through the routes held by
 * CommonGameManager.
 */
#include "Classes/app/GameApplication.h"

#include <sys/time.h>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonIAPManager.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/CurrencyDeliveries.h"
#include "Classes/app/FacadeRoutes.h"
#include "Classes/app/ModerationKeys.h"
#include "Classes/app/TabletAssetResolver.h"
#include "Classes/app/VornShopTables.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"
#include "engine/TimeOfDay.h"

namespace {

using BoolGetter = bool (GameApplication::*)() const;
using BoolSetter = void (GameApplication::*)(bool);

// One ownership flag as a pair of member pointers, so that code holding just an item index can
// reach a property that has its own name.
struct Ownership {
    BoolGetter get;
    BoolSetter set;
};

// Pastes the name after get and set, so a table entry without a matching property fails to
// compile.
#define VORN_OWNERSHIP(Name) Ownership{&GameApplication::get##Name, &GameApplication::set##Name}

// The position in the table is the car index: 2 reaches OwnsVornCarBullet. Moving an entry would
// make stored selections and ownership refer to different cars, so new entries belong at the end.
const Ownership kCars[] = {
    VORN_OWNERSHIP(OwnsVornCarCoupe),     VORN_OWNERSHIP(OwnsVornCarRedRace),  VORN_OWNERSHIP(OwnsVornCarBullet),
    VORN_OWNERSHIP(OwnsVornCarIceCreme),  VORN_OWNERSHIP(OwnsVornCarTractor),  VORN_OWNERSHIP(OwnsVornCarMil),
    VORN_OWNERSHIP(OwnsVornCarSchoolBus), VORN_OWNERSHIP(OwnsVornCarMini),     VORN_OWNERSHIP(OwnsVornCarSpeedster),
    VORN_OWNERSHIP(OwnsVornCarAmb),       VORN_OWNERSHIP(OwnsVornCarCaddy),    VORN_OWNERSHIP(OwnsVornCarCoaster),
    VORN_OWNERSHIP(OwnsVornCarVorner),    VORN_OWNERSHIP(OwnsVornCarBMW),      VORN_OWNERSHIP(OwnsVornCarForklift),
    VORN_OWNERSHIP(OwnsVornCarConstruction), VORN_OWNERSHIP(OwnsVornCarMini2), VORN_OWNERSHIP(OwnsVornCarHotRod),
    VORN_OWNERSHIP(OwnsVornCarDeath),
};

// Indexes start at 0 while the names start at 1: index 0 is OwnsVornWheel1 and index 17 is
// OwnsVornWheel18.
const Ownership kWheels[] = {
    VORN_OWNERSHIP(OwnsVornWheel1),  VORN_OWNERSHIP(OwnsVornWheel2),  VORN_OWNERSHIP(OwnsVornWheel3),
    VORN_OWNERSHIP(OwnsVornWheel4),  VORN_OWNERSHIP(OwnsVornWheel5),  VORN_OWNERSHIP(OwnsVornWheel6),
    VORN_OWNERSHIP(OwnsVornWheel7),  VORN_OWNERSHIP(OwnsVornWheel8),  VORN_OWNERSHIP(OwnsVornWheel9),
    VORN_OWNERSHIP(OwnsVornWheel10), VORN_OWNERSHIP(OwnsVornWheel11), VORN_OWNERSHIP(OwnsVornWheel12),
    VORN_OWNERSHIP(OwnsVornWheel13), VORN_OWNERSHIP(OwnsVornWheel14), VORN_OWNERSHIP(OwnsVornWheel15),
    VORN_OWNERSHIP(OwnsVornWheel16), VORN_OWNERSHIP(OwnsVornWheel17), VORN_OWNERSHIP(OwnsVornWheel18),
};

// Shifted by one like the wheels: index 0 is OwnsVornFire1, and 11 is the last valid index.
const Ownership kFires[] = {
    VORN_OWNERSHIP(OwnsVornFire1), VORN_OWNERSHIP(OwnsVornFire2),  VORN_OWNERSHIP(OwnsVornFire3),
    VORN_OWNERSHIP(OwnsVornFire4), VORN_OWNERSHIP(OwnsVornFire5),  VORN_OWNERSHIP(OwnsVornFire6),
    VORN_OWNERSHIP(OwnsVornFire7), VORN_OWNERSHIP(OwnsVornFire8),  VORN_OWNERSHIP(OwnsVornFire9),
    VORN_OWNERSHIP(OwnsVornFire10), VORN_OWNERSHIP(OwnsVornFire11), VORN_OWNERSHIP(OwnsVornFire12),
};

// Driver numbering, the same as CurrentSkin.
const Ownership kDrivers[] = {
    VORN_OWNERSHIP(OwnsBigfoot), VORN_OWNERSHIP(OwnsZombie),       VORN_OWNERSHIP(OwnsSlick),
    VORN_OWNERSHIP(OwnsNymph),   VORN_OWNERSHIP(OwnsCop),          VORN_OWNERSHIP(OwnsCopRed),
    VORN_OWNERSHIP(OwnsCopBlack), VORN_OWNERSHIP(OwnsBigfootWhite), VORN_OWNERSHIP(OwnsCopYellow),
};

#undef VORN_OWNERSHIP

// N is deduced from the table, so the bounds follow when an entry is added: the 19 cars accept 0
// to 18. A member pointer has to be called on an object, hence the copy into a local and the
// app.*get form.
template <size_t N>
bool isOwned(const GameApplication& app, const Ownership (&table)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N)) {
        return false;
    }
    const BoolGetter get = table[index].get;
    return (app.*get)();
}

// Grants only: the setter is called with true, so ownership cannot be taken away through this
// path.
template <size_t N>
void setOwned(GameApplication& app, const Ownership (&table)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N)) {
        return;
    }
    const BoolSetter set = table[index].set;
    (app.*set)(true);
}

// File names that initSounds preloads at launch; the spelling has to match the asset, "missle.wav"
// included.
const char* const kSoundEffects[] = {
    "pickup_coin.wav", "teleport2.wav", "kabloom.wav", "whoosh.wav", "fanfare.wav", "reward.wav",
    "splat.wav", "splash.wav", "rolling.wav", "rocket.wav", "fireworks.wav", "airhorn.wav",
    "feet.wav", "ouch1.wav", "ouch2.wav", "ouch3.wav", "ouch4.wav", "ouch5.wav",
    "ouch6.wav", "cash.wav", "trick.wav", "whip.wav", "cashwin.wav", "deflect.wav",
    "fuse.wav", "mine.wav", "nuke.wav", "explosion.wav", "missle.wav", "idlenew.wav",
    "idle.wav", "rev.wav", "pop.wav", "truckbeep.wav", "misslebeep.wav", "misslealert.wav",
};

// An index into kDrivers, where 2 is OwnsSlick. forceValuesAtLoad grants that driver on each load,
// so the fallback selection is one the player owns.
constexpr int kFirstRunSkin = 2;
constexpr int kFirstRunCoins = 200;

bool inRange(int value, int count) {
    return value >= 0 && value < count;
}

// The first character of the entry's decimal form.
char statDigit(int level) {
    // One character per entry is all the stat strings have room for, so a level must be a single
    // digit to survive a save and load: 7 is kept as '7', but 12 would be kept as '1'.
    return std::to_string(level)[0];
}

// Upgrade levels run from 0 to the maximum; anything else reads as 0.
int statLevel(char digit) {
    // Digits are consecutive in the character set, so '4' gives 4. A stray '-' gives -3, fails the
    // range test and reads as 0.
    const int level = digit - '0';
    return level >= 0 && level <= VornShopTables::kMaxStatLevel ? level : 0;
}

// Fills the whole string with '0' before writing the first count entries, so its length is the
// same for cars and wheels. count must not exceed kStatsLength, since text is written by index.
void writeStats(std::string& text, const int* table, int count) {
    text.assign(GameApplication::kStatsLength, '0');
    for (int i = 0; i < count; ++i) {
        text[i] = statDigit(table[i]);
    }
}

// A string shorter than count leaves the table as it was instead of filling part of it; characters
// beyond count are ignored.
void readStats(const std::string& text, int* table, int count) {
    if (static_cast<int>(text.size()) < count) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        table[i] = statLevel(text[i]);
    }
}

// Where the application object reaches the live manager and the screens.
FacadeRoutes* routes() {
    // Looked up at each call rather than kept, so a change of routes takes effect at once. Callers
    // use the result directly, which means routes must be installed before launch reaches
    // runIntro.
    return CommonGameManager::sharedManager()->routes();
}

}  // namespace

// Starting at -1 rather than 0 keeps "nothing credited yet" apart from a credited total of 0.
GameApplication::GameApplication() {
    m_TapPointsCredited = -1;
}

GameApplication::~GameApplication() = default;

// The cast gives null both when no application exists and when the running one is of another type.
GameApplication* GameApplication::sharedApplication() {
    return dynamic_cast<GameApplication*>(engine::Application::shared());
}

bool GameApplication::initInstance() {
    m_ChatTexts.clear();
    m_ChatNames.clear();
    m_RaceChatTexts.clear();
    m_RaceChatNames.clear();
    m_ReportedNames.clear();
    m_ReportedBy.clear();

    // A null pointer means the screen is not registered, which is what refreshWorldChatScreen and
    // leaveScreensForBackground test before they act.
    setPVornMenu(nullptr);
    setPVornWinners(nullptr);
    setPVornShop(nullptr);
    setHud(nullptr);
    setPLoadingLive(nullptr);
    setFlinderMatch(nullptr);
    setShowShopTutorial(false);

    const engine::Size window = engine::Director::shared()->getWinSize();
    // Measured against a 480 by 320 layout: a 960 by 640 window gives 2.0 on both axes, and a 1024
    // by 768 one gives about 2.13 and 2.4.
    setTabletRatio(engine::Point(window.width / 480.0f, window.height / 320.0f));
    engine::log("TABLET RATIO = %f, %f", getTabletRatio().x, getTabletRatio().y);

    // The scale has two steps and looks at height alone: 320 and exactly 480 give 1, while 640
    // gives 2.
    const float scale = window.height > 480 ? 2.0f : 1.0f;
    setTabletScale(scale);
    setRetinaScale(scale);
    engine::log("TABLET SCALE = %f", getTabletScale());
    // The resolver gets its scale before it is installed on the file utilities, so no lookup
    // through it can run with an unset scale.
    TabletAssetResolver::setTabletScale(getTabletScale());
    TabletAssetResolver::install(engine::FileUtils::shared());

    setRaceCost(0);
    setCashForWin(0);
    setIAPView(0);
    setMinPlaysForAd(20);
    setBotGamePercentage(0.0f);
    return true;
}

// The order matters: event logging and the director are set up first, then the state is loaded,
// and only after that do the intro and the world join start, so both find a complete state.
bool GameApplication::applicationDidFinishLaunching() {
    setUsedV4VC(false);
    CommonGameManager::sharedManager()->initEventLogging();

    engine::Director* director = engine::Director::shared();
    director->setGLView(true);
    director->setProjection2D();
    director->setDepthTest(false);
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);

    CommonScoreManager::sharedManager()->initScores();
    setShowedFeature(false);
    initSounds();
    engine::AudioEngine::shared()->setEffectsVolume(0.4f);

    // applyFirstRunDefaults sets this flag and loads never clear it. It therefore still tells of a
    // first run after the second load, which finds a burn capacity of 100 in the saved state and
    // applies no defaults. The save in between writes out the forced values and the stat strings.
    firstRun_ = false;
    loadItemsFromFile();
    saveItemsToFile();
    loadItemsFromFile();

    CommonGameManager::sharedManager()->setupABTesting();
    // The featured offer is held back on the very first launch.
    if (!firstRun_) {
        engine::log("show featured");
        CommonGameManager::sharedManager()->showTapjoyFeatured();
    }

    // These starting values come after the last load, so nothing read from the file can replace
    // them.
    setBotGamePercentage(0.0f);
    setHud(nullptr);
    setGame(nullptr);
    setShowCoinMenu(false);
    setShowCashMenu(false);
    setRecordTutorial(false);
    setSelectWorldItem(1);
    setMultiplier(1);
    setLastLevelPlayed(0);
    setMaxComboSubmitted(1);
    setTutorialModeBoost(false);

    director->setAnimationInterval(1.0 / 60);
    routes()->runIntro();
    routes()->joinWorld(false);
    CommonIAPManager::sharedManager()->loadPrices();
    return true;
}

void GameApplication::initSounds() {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    for (const char* effect : kSoundEffects) {
        audio->preloadEffect(effect);
    }
}

void GameApplication::applicationDidEnterBackground() {
    struct timeval now;
    if (!engine::getTimeOfDay(&now)) {
        return;
    }
    // Stamped before saveCheckpoint, so the closing time is already current when the checkpoint is
    // made.
    setLastAppCloseTime(static_cast<int32_t>(now.tv_sec));
    CommonGameManager::sharedManager()->saveCheckpoint();
    routes()->leaveWorld();
    leaveScreensForBackground();

    // Pausing has to follow leaveScreensForBackground, whose live-race branch resumes the
    // director; in the other order the director would keep running in the background.
    engine::Director::shared()->pause();
    engine::log("SHARED DIRECTOR PAUSE");
    engine::AudioEngine::shared()->pauseBackgroundMusic();
}

// Picks one way out by what is on screen. A lobby leaves its channel and a live race is abandoned,
// both ending in the main menu, since other players cannot be kept waiting; a race of another
// match type just opens its pause menu. The lobby is tested first and wins if a HUD is registered
// too.
void GameApplication::leaveScreensForBackground() {
    if (getPLoadingLive()) {
        engine::log("on close leave lobby!");
        CommonGameManager::sharedManager()->liveLeaveChannel("lobby");
        routes()->openMainMenu();
    } else if (getHud() && getMatchType() == kMatchTypeLive) {
        if (getGame()) {
            // Cleared before the menu opens, so code that runs during the scene change cannot
            // reach the old race through this object.
            setHud(nullptr);
            setGame(nullptr);
            routes()->leaveGameChannel();
            routes()->openMainMenu();
            engine::Director::shared()->resume();
        }
    } else if (getHud()) {
        routes()->pauseRace();
    }
}

// Undoes the background steps: the world is joined again and director and music resume. UsedV4VC
// and SessionPlays are reset after the load, so a return to the game counts as a new session even
// when the process never ended.
void GameApplication::applicationWillEnterForeground() {
    loadItemsFromFile();
    setUsedV4VC(false);
    engine::Director::shared()->resume();
    engine::log("SHARED DIRECTOR RESUME");
    engine::AudioEngine::shared()->resumeBackgroundMusic();
    setSessionPlays(0);
    routes()->joinWorld(false);
}

bool GameApplication::saveItemsToFile() {
    // The upgrade levels live in the shop tables while the game runs, so without this step the
    // file would receive the strings of the last load or save.
    saveStatsToString();
    return CommonGameManager::sharedManager()->saveItemsToFile();
}

void GameApplication::loadItemsFromFile() {
    // Zeroed as a marker: if the load supplies no value, it is still 0 in the first-run test
    // below. A state that has been through forceValuesAtLoad carries 100.
    setBurnCapacity(0);
    CommonGameManager::sharedManager()->loadItemsFromFile();
    checkIndexRanges();
    // A state without stat strings takes them from the current tables, so the read at the end of
    // the load gives the same levels back. The speed string stands for all four.
    if (getSpeedStats().empty()) {
        saveStatsToString();
    }
    engine::log("burn capacity %d", getBurnCapacity());
    // All three must be 0, so a state with no plays but a ranking of 3 is kept and not reset.
    if (getBurnCapacity() == 0 && getPlays() == 0 && getRanking() == 0) {
        applyFirstRunDefaults();
    } else {
        setTutorialMode(false);
    }
    // Runs on both paths and therefore overrides the first-run values too: burn capacity goes from
    // 40 to 100 and lifesavers from 1 to 10.
    forceValuesAtLoad();
    loadStatsFromString();
}

// Selections index the shop's tables: a stored value outside them falls back
// to the first-run choice.
void GameApplication::checkIndexRanges() {
    // The fallback car is the first in shop order, and its index need not be 0.
    if (!inRange(getCurrentCar(), VornShopTables::kCarCount)) {
        setCurrentCar(VornShopTables::carOrder[0]);
    }
    if (!inRange(getCurrentWheel(), VornShopTables::kWheelCount)) {
        setCurrentWheel(0);
    }
    if (!inRange(getCurrentFire(), VornShopTables::kFireCount)) {
        setCurrentFire(0);
    }
    if (!inRange(getCurrentSkin(), VornShopTables::kDriverCount)) {
        setCurrentSkin(kFirstRunSkin);
    }
}

void GameApplication::applyFirstRunDefaults() {
    firstRun_ = true;
    // Any value but 0 works as the sign that defaults were applied; the save below stores it, so
    // the next load does not grant them again.
    setBurnCapacity(40);
    setLifesavers(1);
    setUserGroup(1);
    setMultiplayerRetries(1);
    setMultiplayerLivesUsed(0);
    setCarOwned(VornShopTables::carOrder[0]);
    setCurrentCar(VornShopTables::carOrder[0]);
    setCurrentSkin(kFirstRunSkin);
    setCurrentWheel(0);
    setDriverOwned(kFirstRunSkin);
    setWheelOwned(0);
    setSupers(0);
    setStingers(0);
    setCoins(kFirstRunCoins);
    setRanking(0);
    setPlays(0);
    CommonGameManager* manager = CommonGameManager::sharedManager();
    // Restoring after the defaults lets recovered values replace them, and saving after that keeps
    // the result. The manager's save is called directly because this class's own saveItemsToFile
    // would first overwrite any restored stat strings with the table values.
    manager->restoreFromICloud();
    manager->saveItemsToFile();
}

// Repairs and fixed settings applied on each load. The three capacities are changed only when they
// are 0, so a stored 35 stays, while burn capacity and lifesavers are set whatever was stored.
void GameApplication::forceValuesAtLoad() {
    if (getMultiplayerRetries() < 1) {
        setMultiplayerRetries(1);
    }
    if (getABurnCapacity() == 0) {
        setABurnCapacity(20);
    }
    if (getVBurnCapacity() == 0) {
        setVBurnCapacity(20);
    }
    if (getMagicCapacity() == 0) {
        setMagicCapacity(20);
    }
    setBurnCapacity(100);
    setItemBurn(true);
    setOwnsTailgrab(true);
    setOwnsSlick(true);
    setOwnsTrainingBoard(true);
    setLifesavers(10);
    // The tutorial is on until the first play has been counted.
    setTutorialMode(getPlays() == 0);
}

// Speed and acceleration belong to cars, traction and gravity to wheels, so the two pairs use
// different counts. loadStatsFromString must use the same pairing.
void GameApplication::saveStatsToString() {
    writeStats(m_SpeedStats, VornShopTables::carTopSpeedStats, VornShopTables::kCarCount);
    writeStats(m_AccelStats, VornShopTables::carAccelStats, VornShopTables::kCarCount);
    writeStats(m_TractionStats, VornShopTables::tractionStats, VornShopTables::kWheelCount);
    writeStats(m_GravityStats, VornShopTables::gravityStats, VornShopTables::kWheelCount);
}

void GameApplication::loadStatsFromString() {
    readStats(getSpeedStats(), VornShopTables::carTopSpeedStats, VornShopTables::kCarCount);
    readStats(getAccelStats(), VornShopTables::carAccelStats, VornShopTables::kCarCount);
    readStats(getTractionStats(), VornShopTables::tractionStats, VornShopTables::kWheelCount);
    readStats(getGravityStats(), VornShopTables::gravityStats, VornShopTables::kWheelCount);
}

bool GameApplication::isCarOwned(int car) const {
    return isOwned(*this, kCars, car);
}

void GameApplication::setCarOwned(int car) {
    setOwned(*this, kCars, car);
}

bool GameApplication::isWheelOwned(int wheel) const {
    return isOwned(*this, kWheels, wheel);
}

void GameApplication::setWheelOwned(int wheel) {
    setOwned(*this, kWheels, wheel);
}

bool GameApplication::isFireOwned(int fire) const {
    return isOwned(*this, kFires, fire);
}

void GameApplication::setFireOwned(int fire) {
    setOwned(*this, kFires, fire);
}

bool GameApplication::isDriverOwned(int driver) const {
    return isOwned(*this, kDrivers, driver);
}

void GameApplication::setDriverOwned(int driver) {
    setOwned(*this, kDrivers, driver);
}

// Levels outside 100 to 999 keep the colour the sprite had, so a reused sprite needs its base
// colour set first: 250 gets (222, 38, 239), while 50 and 1000 change nothing.
void GameApplication::setColorForLevel(engine::Node* sprite, int level) {
    if (level >= 100 && level < 200) {
        sprite->setColor(engine::Color3B(20, 250, 20));
    } else if (level >= 200 && level < 500) {
        sprite->setColor(engine::Color3B(222, 38, 239));
    } else if (level >= 500 && level < 1000) {
        sprite->setColor(engine::Color3B(255, 20, 20));
    }
}

// Tested from the top down, so 3500 stops at the 3000 step. Below 2000 the label's colour is left
// alone.
void GameApplication::setColorForLevelText(engine::Node* label, int level) {
    if (level >= 4000) {
        label->setColor(engine::Color3B(255, 255, 0));
    } else if (level >= 3000) {
        label->setColor(engine::Color3B(222, 38, 239));
    } else if (level >= 2000) {
        label->setColor(engine::Color3B(255, 20, 20));
    }
}

// Drops the thousands: 2345 shows 345 and 1000 shows 0. Negative levels pass through unchanged.
int GameApplication::getDisplayLevel(int level) {
    return level >= 0 ? level % 1000 : level;
}

void GameApplication::addCrystals(int amount, bool isPurchase) { CurrencyDeliveries::addCrystals(*this, amount, isPurchase); }

void GameApplication::logIAP(int amount) { CurrencyDeliveries::logIAP(*this, amount); }

void GameApplication::updateTapPoints(int total) { CurrencyDeliveries::updateTapPoints(*this, total); }

void GameApplication::updateTapPointsEarned(int n) { CurrencyDeliveries::updateTapPointsEarned(*this, n); }

void GameApplication::didShareRace() { CurrencyDeliveries::didShareRace(*this); }

void GameApplication::addChatText(const std::string& text, const std::string& name, int ranking, int skin) {
    // The screen is redrawn only when the log's add returns true.
    if (worldChat_.add(text, name, ranking, skin)) {
        refreshWorldChatScreen();
    }
}

void GameApplication::addRaceChatText(const std::string& text, const std::string& name, int ranking, int skin) {
    // The results screen reads the post-race log itself when it rebuilds its rows.
    raceChat_.add(text, name, ranking, skin);
}

void GameApplication::clearChat() {
    worldChat_.clear();
}

void GameApplication::clearRaceChat() {
    raceChat_.clear();
}

int GameApplication::getSkinForChat(int index, bool race) const {
    // The sign is checked before the cast, which would turn -1 into a huge unsigned index.
    return index < 0 ? 0 : (race ? raceChat_ : worldChat_).skinAt(static_cast<size_t>(index));
}

int GameApplication::getLevelForChat(int index, bool race) const {
    return index < 0 ? 0 : (race ? raceChat_ : worldChat_).levelAt(static_cast<size_t>(index));
}

bool GameApplication::shouldIgnore(const std::string& name) const {
    return chatModeration_.shouldIgnore(name);
}

void GameApplication::addReportedName(const std::string& reported, const std::string& reporter, int value,
                                      bool moderatorSigned) {
    chatModeration_.addReportedName(reported, reporter, value, moderatorSigned);
}

// Gives the moderation object its ways to reach the game as callbacks, so it needs no knowledge of
// screens or routes. The save and refresh callbacks capture this and must not be called after the
// application object is gone.
ChatModeration::Hooks GameApplication::gameModerationHooks() {
    ChatModeration::Hooks hooks;
    hooks.messageBox = [](const std::string& text, const std::string& title) { engine::messageBox(text, title); };
    hooks.sendWorldChat = [](const std::string& text) { routes()->sendChatMessage(text, false); };
    hooks.save = [this]() { saveItemsToFile(); };
    hooks.now = []() {
        struct timeval now;
        // A clock that cannot be read is reported as time 0.
        return engine::getTimeOfDay(&now) ? static_cast<long>(now.tv_sec) : 0L;
    };
    hooks.refresh = [this]() { refreshWorldChatScreen(); };
    hooks.supportAddress = []() { return ModerationKeys::supportAddress(); };
    return hooks;
}

// Just one screen is refreshed, with the menu taking precedence over the lobby; with neither
// registered the call does nothing.
void GameApplication::refreshWorldChatScreen() {
    if (getPVornMenu()) {
        routes()->refreshChat(FacadeRoutes::Screen::Menu);
    } else if (getPLoadingLive()) {
        routes()->refreshChat(FacadeRoutes::Screen::Lobby);
    }
}
