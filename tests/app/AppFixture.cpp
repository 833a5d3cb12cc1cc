/*
 * Gives each test a clean application although the director, stores, shop tables and log settings
 * are shared by the whole process. SetUp redirects the log and the writable path, then shuts down
 * whatever was left over; TearDown shuts down again and puts the global hooks back. Between them a
 * test launches, steps frames and relaunches over the same save folder, so saved data carries
 * across launches but not across tests.
 */
#include "tests/app/AppFixture.h"

#include <algorithm>

#include "Classes/app/CheckpointStore.h"
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StartupEntry.h"
#include "Classes/app/TabletAssetResolver.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/game/VornGame.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TimeOfDay.h"

void AppFixture::SetUp() {
    engine::setLogToStderr(false);
    // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture is
    // destroyed.
    engine::setLogSink([this](const std::string&, const std::string& line) { logLines.push_back(line); });
    engine::FileUtils::shared()->setWritablePath(folder.path());
    VornShopTables::resetTables();
    shutDown();
}

void AppFixture::TearDown() {
    shutDown();
    engine::setTimeOfDaySource(nullptr);
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    TabletAssetResolver::setTabletScale(1.0f);
    engine::FileUtils::shared()->setLookupResolver(nullptr);
}

void AppFixture::shutDown() {
    engine::Director* director = engine::Director::shared();
    director->end();
    director->resume();
    director->setGLView(false);
    // Deleting null does nothing, so shutDown also works when no application exists, as when
    // launch-free tests begin.
    delete GameApplication::sharedApplication();
    SettingsStore::purgeSharedUserDefault();
    CheckpointStore::purgeSharedUserDefault();
}

GameApplication* AppFixture::launch(int width, int height) {
    VornGame::install();
    StartupEntry::nativeInit(width, height);
    stepFrame();
    return GameApplication::sharedApplication();
}

GameApplication* AppFixture::relaunch(int width, int height) {
    // The folder is left alone, so the new application finds what the last one saved; anything
    // unsaved is lost.
    shutDown();
    VornShopTables::resetTables();
    return launch(width, height);
}

void AppFixture::writeSaveGenerations(int plays, int previousCoins, int currentCoins, int checkpointCoins) {
    GameApplication* app = launch();
    app->setPlays(plays);
    app->setCoins(previousCoins);
    app->saveItemsToFile();
    // These coins reach the checkpoint only. Saving the items here as well would make them the
    // previous save in place of previousCoins.
    app->setCoins(checkpointCoins);
    CommonGameManager::sharedManager()->saveCheckpoint();
    app->setCoins(currentCoins);
    app->saveItemsToFile();
    shutDown();
}

GameApplication* AppFixture::bareApplication() {
    shutDown();
    GameApplication* app = new GameApplication();
    app->initInstance();
    return app;
}

void AppFixture::stepFrame() {
    engine::Director::shared()->mainLoop(1.0f / 60);
}

bool AppFixture::logged(const std::string& line) const {
    return countLogged(line) > 0;
}

int AppFixture::countLogged(const std::string& line) const {
    // Whole lines are compared, so a text that is only part of a logged line counts as 0.
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
}
