/*
 * Brings the process-wide objects to a known state before each test and releases them afterwards.
 * SetUp redirects log, save folder, clock, host and routes first and creates the application last,
 * so that loading already uses them. TearDown goes the other way and drops the application while
 * those are still in place.
 */
#include "tests/facade/FacadeFixture.h"

#include <algorithm>

#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/TabletAssetResolver.h"
#include "Classes/app/VornShopTables.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/TimeOfDay.h"
#include "host/HostPlatform.h"

void FacadeFixture::SetUp() {
    engine::setLogToStderr(false);
    engine::setLogSink([this](const std::string&, const std::string& line) { logLines.push_back(line); });
    engine::FileUtils::shared()->setWritablePath(folder.path());
    engine::MessageBox::shared()->clear();
    // Returning false imitates a clock that cannot be read, which stopClock switches on. The
    // source captures this, so TearDown has to remove it before the fixture is destroyed.
    engine::setTimeOfDaySource([this](struct timeval* out) {
        if (!clockRuns_) return false;
        out->tv_sec = clockSeconds_;
        out->tv_usec = 0;
        return true;
    });
    VornShopTables::resetTables();
    host::HostPlatform::install(&host);
    facade.setRoutes(&routes);
    CommonGameManager* shared = CommonGameManager::sharedManager();
    shared->setRoutes(&routes);
    // The shared manager outlives a single test, so ids, names and pointers left by the previous
    // one are cleared here.
    shared->setLastInviterID("");
    shared->setLastReportedName("");
    shared->setVornMenuP(nullptr);
    shared->resetDelegate();
    createApplication();
}

void FacadeFixture::TearDown() {
    dropApplication();
    CommonGameManager::sharedManager()->setRoutes(nullptr);
    host::HostPlatform::install(nullptr);
    VornShopTables::resetTables();
    engine::setTimeOfDaySource(nullptr);
    engine::MessageBox::shared()->clear();
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    TabletAssetResolver::setTabletScale(1.0f);
    engine::FileUtils::shared()->setLookupResolver(nullptr);
}

void FacadeFixture::createApplication() {
    // The pointer is not kept: from here on the object is reached, and finally deleted, through
    // sharedApplication.
    GameApplication* created = new GameApplication();
    created->initInstance();
    created->loadItemsFromFile();
}

void FacadeFixture::dropApplication() {
    delete GameApplication::sharedApplication();
    // The stores are purged with the application so that the next load reads the files and not
    // values still in memory.
    SettingsStore::purgeSharedUserDefault();
    CheckpointStore::purgeSharedUserDefault();
}

GameApplication& FacadeFixture::app() const { return *GameApplication::sharedApplication(); }

// References obtained from app() earlier dangle after this call; use the returned one.
GameApplication& FacadeFixture::reloadFromDisk() {
    dropApplication();
    createApplication();
    return app();
}

void FacadeFixture::setClock(long seconds) {
    // Setting a time also restarts a stopped clock.
    clockSeconds_ = seconds;
    clockRuns_ = true;
}

void FacadeFixture::stopClock() { clockRuns_ = false; }

// Matches a complete log line, not a part of one.
bool FacadeFixture::logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
}

std::vector<std::string> FacadeFixture::messageBoxes() const {
    std::vector<std::string> texts;
    for (const engine::MessageBox::Shown& shown : engine::MessageBox::shared()->shown()) {
        texts.push_back(shown.title + ": " + shown.text);
    }
    return texts;
}
