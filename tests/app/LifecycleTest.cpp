/*
 * Plays the game's life cycle through GameApplication: launch, relaunch, going to the background
 * and coming back. Three stores are watched in the fixture's folder: logo.jpg is the main save,
 * logox.jpg the save before it, and logo2.jpg the checkpoint written on going to the background. A
 * load takes the checkpoint when that is the newer save, and the tests tell which one was read by
 * the values left in memory and by the log. Screen changes are checked after one stepped frame,
 * since they do not show at once.
 */
#include <gtest/gtest.h>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/StoreScrambler.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/menus/IntroScene.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/TimeOfDay.h"
#include "tests/app/AppFixture.h"

namespace {

// Entries in the main store. The checkpoint has one more, banTime.
constexpr size_t kMainStoreEntries = 155;

// The layer a screen's scene holds, as its class.
template <class Screen>
Screen* runningScreen() {
    // Gives null when there is no running scene, when the scene is empty, or when its first child
    // is of another class, so a test can compare with null in each case.
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<Screen*>(scene->getChildren().front());
}

class LifecycleTest : public AppFixture {
protected:
    // Reads an entry whose tag and value are both scrambled with a shift taken from the key. The
    // scrambled key is the tag to look for, and the value runs up to the next '<' and is turned
    // back with the same shift. -999 means the file has no such entry; a value that is no number
    // makes stoi throw.
    int scrambledInt(const std::string& file, const std::string& key) {
        const std::string text = folder.decoded(file);
        const int shift = StoreScrambler::shiftForKey(key);
        const std::string open = "<" + StoreScrambler::myenc(key, shift) + ">";
        const size_t start = text.find(open);
        if (start == std::string::npos) {
            return -999;
        }
        const size_t valueStart = start + open.size();
        const std::string value = text.substr(valueStart, text.find('<', valueStart) - valueStart);
        return std::stoi(StoreScrambler::mydec(value, shift));
    }
    // The same search for entries stored with a readable tag and value, such as lifesavers. It
    // also gives -999 for a missing entry.
    int plainInt(const std::string& file, const std::string& key) {
        const std::string text = folder.decoded(file);
        const std::string open = "<" + key + ">";
        const size_t start = text.find(open);
        if (start == std::string::npos) {
            return -999;
        }
        const size_t valueStart = start + open.size();
        return std::stoi(text.substr(valueStart, text.find('<', valueStart) - valueStart));
    }
};

}  // namespace

TEST_F(LifecycleTest, FirstLaunchInAnEmptyFolderWritesBothSaves) {
    GameApplication* app = launch();
    EXPECT_TRUE(folder.exists("UserDefault.xml"));
    EXPECT_TRUE(folder.exists("UserDefaulc.xml"));
    EXPECT_TRUE(folder.exists("logo.jpg"));
    EXPECT_TRUE(folder.exists("logox.jpg"));
    // A launch alone writes no checkpoint; that waits for the background. The .tmp name must not
    // be left behind once the save is done.
    EXPECT_FALSE(folder.exists("logo2.jpg"));
    EXPECT_FALSE(folder.exists("logo.jpg.tmp"));

    EXPECT_EQ(folder.entryNames("logo.jpg").size(), kMainStoreEntries);
    EXPECT_EQ(folder.entryNames("logox.jpg").size(), kMainStoreEntries);
    for (const char* file : {"logo.jpg", "logox.jpg"}) {
        EXPECT_EQ(scrambledInt(file, "systemErrorCode3"), 200) << file;
        EXPECT_EQ(scrambledInt(file, "currentSkin"), 2) << file;
        EXPECT_EQ(scrambledInt(file, "currentCar"), VornShopTables::carOrder[0]) << file;
        EXPECT_EQ(scrambledInt(file, "userGroup"), 1) << file;
        EXPECT_EQ(scrambledInt(file, "xmlenc"), 1) << file;
    }

    // The first-run defaults are saved before the values forced at every
    // load: that first save is the previous one, and the save that follows
    // the load holds the forced values.
    EXPECT_EQ(plainInt("logox.jpg", "lifesavers"), 1);
    EXPECT_EQ(plainInt("logo.jpg", "lifesavers"), 10);

    EXPECT_TRUE(app->isFirstRun());
    EXPECT_EQ(app->getCoins(), 200);
    EXPECT_EQ(app->getCurrentSkin(), 2);
    // Car 12 is the first entry of carOrder, which the stores above are compared with.
    EXPECT_EQ(app->getCurrentCar(), 12);
    EXPECT_TRUE(app->isCarOwned(12));
    EXPECT_TRUE(app->isWheelOwned(0));
    EXPECT_TRUE(app->isDriverOwned(2));
    EXPECT_EQ(app->getUserGroup(), 1);
    EXPECT_TRUE(app->getTutorialMode());
    EXPECT_EQ(app->getBurnCapacity(), 100);
    EXPECT_EQ(app->getLifesavers(), 10);
    EXPECT_EQ(app->getUpgradedXMLEnc(), 1);
    EXPECT_EQ(app->getSpeedStats(), std::string(29, '0'));
    EXPECT_EQ(app->getGravityStats(), std::string(29, '0'));
    EXPECT_FALSE(logged("show featured"));
    // The launch has moved this from the -1 of a bare application to 0.
    EXPECT_EQ(app->getTapPointsCredited(), 0);
}

TEST_F(LifecycleTest, LaunchSetsUpSoundsScreensAndRunTimeValues) {
    // Clears the backend before the launch, so the preloads counted below are not mixed with
    // events recorded earlier.
    engine::AudioEngine::shared()->setBackend(nullptr);
    GameApplication* app = launch();
    engine::RecordingAudioBackend* audio = engine::AudioEngine::shared()->recorder();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->eventsOf(engine::RecordingAudioBackend::Kind::PreloadEffect).size(), 36u);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared()->getEffectsVolume(), 0.4f);
    EXPECT_NE(runningScreen<IntroScene>(), nullptr);
    EXPECT_DOUBLE_EQ(engine::Director::shared()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(app->getMinPlaysForAd(), 20);
    EXPECT_EQ(app->getMultiplier(), 1);
    EXPECT_EQ(app->getSelectWorldItem(), 1);
    EXPECT_EQ(app->getMaxComboSubmitted(), 1);
    EXPECT_EQ(app->getPriceDoubler(), -1.0f);
    EXPECT_EQ(app->getpriceCash1(), "");
}

TEST_F(LifecycleTest, LaterLaunchesAskForTheFeaturedOfferAndKeepTheState) {
    // 350 differs from the 200 coins of a first run, so finding it after the relaunch shows that
    // the defaults were not applied again.
    launch()->setCoins(350);
    GameApplication::sharedApplication()->saveItemsToFile();
    GameApplication* app = relaunch();
    EXPECT_FALSE(app->isFirstRun());
    EXPECT_TRUE(logged("show featured"));
    EXPECT_EQ(app->getCoins(), 350);
}

TEST_F(LifecycleTest, GoingToTheBackgroundWritesTheCheckpointAndPauses) {
    GameApplication* app = launch();
    app->setBanTime(4321);
    app->setPlays(3);
    // A fixed clock lets the stored close time be compared exactly.
    engine::setTimeOfDaySource([](struct timeval* out) {
        out->tv_sec = 1700000000;
        out->tv_usec = 0;
        return true;
    });
    app->applicationDidEnterBackground();
    EXPECT_EQ(app->getLastAppCloseTime(), 1700000000);
    ASSERT_TRUE(folder.exists("logo2.jpg"));
    const std::vector<std::string> names = folder.entryNames("logo2.jpg");
    // The extra entry is banTime, which is looked up in both stores below.
    EXPECT_EQ(names.size(), kMainStoreEntries + 1);
    EXPECT_EQ(scrambledInt("logo2.jpg", "banTime"), 4321);
    EXPECT_EQ(scrambledInt("logo.jpg", "banTime"), -999) << "the main store never holds it";
    // The main store keeps its previous save under a name with an added x; the checkpoint keeps no
    // such copy.
    EXPECT_FALSE(folder.exists("logo2x.jpg"));
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    EXPECT_TRUE(logged("SHARED DIRECTOR PAUSE"));
}

TEST_F(LifecycleTest, FailingClockSkipsTheWholeBackgroundHandling) {
    GameApplication* app = launch();
    // A source that returns false means the time could not be read. The handler then gives up
    // before the checkpoint and before the pause, so neither may be seen.
    engine::setTimeOfDaySource([](struct timeval*) { return false; });
    app->applicationDidEnterBackground();
    EXPECT_FALSE(folder.exists("logo2.jpg"));
    EXPECT_FALSE(engine::Director::shared()->isPaused());
}

TEST_F(LifecycleTest, BackgroundFromARaceThatIsNotLiveOpensThePauseMenu) {
    GameApplication* app = launch();
    engine::RefPtr<VornHUD> hud(VornHUD::node());
    app->setHud(hud.get());
    // Any match type other than the live one will do. The HUD has to stay set, as the player comes
    // back to the same race.
    app->setMatchType(0);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(logged("HUD PAUSE"));
    EXPECT_EQ(app->getHud(), hud.get());
    EXPECT_TRUE(engine::Director::shared()->isPaused());
}

TEST_F(LifecycleTest, BackgroundFromAnyOtherScreenOnlyPauses) {
    GameApplication* app = launch();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(logged("HUD PAUSE"));
    EXPECT_FALSE(logged("on close leave lobby!"));
    // Steps a frame so that a screen change, had one been asked for, would show before the check.
    stepFrame();
    EXPECT_NE(runningScreen<IntroScene>(), nullptr);
}

TEST_F(LifecycleTest, BackgroundFromTheLobbyReturnsToTheMainMenu) {
    GameApplication* app = launch();
    // The lobby is recognised by this pointer being set, so any address that is not null will do.
    // Code that reads through it would break this test.
    int lobby = 0;
    app->setPLoadingLive(reinterpret_cast<LoadingLive*>(&lobby));
    app->applicationDidEnterBackground();
    EXPECT_TRUE(logged("on close leave lobby!"));
    // Cleared by hand here, while in the live race below the application drops its game and HUD
    // itself.
    app->setPLoadingLive(nullptr);
    app->applicationWillEnterForeground();
    // The director was paused in the background, so the menu appears only after the return and one
    // more frame.
    stepFrame();
    EXPECT_NE(runningScreen<VornMenu>(), nullptr);
}

TEST_F(LifecycleTest, BackgroundFromALiveRaceAbandonsIt) {
    GameApplication* app = launch();
    int race = 0;
    // This reference keeps the HUD alive when the application lets go of it during the call.
    engine::RefPtr<VornHUD> hud(VornHUD::node());
    app->setGame(reinterpret_cast<GameNode*>(&race));
    app->setHud(hud.get());
    // The live type together with a game and a HUD makes this a running live race, which cannot
    // wait for a paused player.
    app->setMatchType(GameApplication::kMatchTypeLive);
    app->applicationDidEnterBackground();
    // Both pointers are gone as soon as the call returns, before the game comes back to the
    // foreground.
    EXPECT_EQ(app->getHud(), nullptr);
    EXPECT_EQ(app->getGame(), nullptr);
    EXPECT_TRUE(logged("LEAVE GAME CHANNEL"));
    app->applicationWillEnterForeground();
    stepFrame();
    EXPECT_NE(runningScreen<VornMenu>(), nullptr);
}

TEST_F(LifecycleTest, ComingBackReloadsTheSavedState) {
    GameApplication* app = launch();
    // The clock stands at 100 for the whole test, so the order of the saves below cannot be told
    // from it.
    engine::setTimeOfDaySource([](struct timeval* out) {
        out->tv_sec = 100;
        out->tv_usec = 0;
        return true;
    });
    app->setCoins(999);
    app->setSessionPlays(4);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(app->getCoins(), 999) << "the checkpoint is the newest save, though its plays are the same";
    // Session plays start again from 0 on the return, while the coins come back from the save.
    EXPECT_EQ(app->getSessionPlays(), 0);
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    EXPECT_TRUE(logged("SHARED DIRECTOR RESUME"));

    // Three saves with different coins follow: 777 in the main store, 555 in the checkpoint, then
    // 888 in the main store. The coins read after the return therefore tell which save was loaded.
    app->setCoins(777);
    app->setPlays(5);
    app->saveItemsToFile();
    app->setCoins(555);
    app->applicationDidEnterBackground();
    app->setCoins(888);
    app->saveItemsToFile();
    // The first return may already have logged a checkpoint load, which would spoil the check
    // below.
    logLines.clear();
    app->applicationWillEnterForeground();
    EXPECT_FALSE(logged("LOAD CHECKPOINT"));
    EXPECT_EQ(app->getCoins(), 888) << "a save after the checkpoint is newer";
    EXPECT_EQ(app->getPlays(), 5);
}

TEST_F(LifecycleTest, ChatBanStartLivesInTheCheckpointOnly) {
    GameApplication* app = launch();
    // 555 goes into the checkpoint, but the main store is saved after it and so is the newer one.
    // The load reads the main store, which has no banTime, and so leaves the 777 set in between.
    app->setBanTime(555);
    app->setPlays(1);
    CommonGameManager::sharedManager()->saveCheckpoint();
    app->saveItemsToFile();
    app->setBanTime(777);
    app->loadItemsFromFile();
    EXPECT_FALSE(logged("LOAD CHECKPOINT"));
    EXPECT_EQ(app->getBanTime(), 777) << "a load from the main store keeps the value in memory";
    // Now the checkpoint is the last save. It holds 888, so the load replaces the 999 that was set
    // in memory after it.
    app->setPlays(2);
    app->setBanTime(888);
    CommonGameManager::sharedManager()->saveCheckpoint();
    app->setBanTime(999);
    app->loadItemsFromFile();
    EXPECT_TRUE(logged("LOAD CHECKPOINT"));
    EXPECT_EQ(app->getBanTime(), 888);
    EXPECT_EQ(app->getPlays(), 2);
}

TEST_F(LifecycleTest, TextsSurviveARelaunch) {
    GameApplication* app = launch();
    // These texts hold characters that XML reserves, letters of two bytes in UTF-8, a character of
    // four bytes, a tab and a line break. Each has to come back byte for byte, whatever escaping
    // the store uses.
    app->setMyFacebookName("R&B <Fan> \"1\"");
    app->setMyFullName("Zo\xC3\xAB & \xC3\x9Cnal \xF0\x9F\x98\x80");
    app->setMatchTrick("tab\tand\nnew line");
    // A negative number checks that the sign is kept as well.
    app->setCash(-42);
    app->saveItemsToFile();
    app = relaunch();
    EXPECT_EQ(app->getMyFacebookName(), "R&B <Fan> \"1\"");
    EXPECT_EQ(app->getMyFullName(), "Zo\xC3\xAB & \xC3\x9Cnal \xF0\x9F\x98\x80");
    EXPECT_EQ(app->getMatchTrick(), "tab\tand\nnew line");
    EXPECT_EQ(app->getCash(), -42);
}

TEST_F(LifecycleTest, StoredIndicesOutsideTheTablesFallBack) {
    GameApplication* app = launch();
    // 19 and 12 are the first indices past the 19 cars and the 12 fires, and -1 lies before the
    // first wheel. The setters and the save take them as they are; the fallback shows after the
    // relaunch.
    app->setCurrentCar(19);
    app->setCurrentWheel(-1);
    app->setCurrentFire(12);
    app->setCurrentSkin(900);
    app->setPlays(2);
    app->saveItemsToFile();
    app = relaunch();
    // The car falls back to the first of carOrder and the skin to 2, both as on a first run, while
    // wheel and fire fall back to index 0.
    EXPECT_EQ(app->getCurrentCar(), VornShopTables::carOrder[0]);
    EXPECT_EQ(app->getCurrentWheel(), 0);
    EXPECT_EQ(app->getCurrentFire(), 0);
    EXPECT_EQ(app->getCurrentSkin(), 2);
}
