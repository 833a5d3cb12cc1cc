#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/CommonGameManager.h"
#include "tests/facade/RecordingHost.h"
#include "tests/facade/RecordingRoutes.h"
#include "tests/support/TempFolder.h"

class GameApplication;

// An application object on a fresh save folder (not launched: no scenes),
// the recording host installed behind the bridge, recording routes on both
// a facade of the test's own and the shared one, and the log captured.
class FacadeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameApplication& app() const;
    // Drops the application object and the stores, and loads the save again.
    GameApplication& reloadFromDisk();
    // The time of day from now on, in seconds since the epoch.
    void setClock(long seconds);
    void stopClock();

    bool logged(const std::string& line) const;
    // Texts of the message boxes shown since SetUp, as "title: text".
    std::vector<std::string> messageBoxes() const;

    // Stand-ins for screens the facade only compares with null.
    template <class Screen>
    Screen* fakeScreen() {
        return reinterpret_cast<Screen*>(&screenMarker_);
    }

    testing_support::TempFolder folder;
    RecordingHost host;
    RecordingRoutes routes;
    CommonGameManager facade;
    std::vector<std::string> logLines;

private:
    void createApplication();
    void dropApplication();

    long clockSeconds_ = 0;
    bool clockRuns_ = true;
    int screenMarker_ = 0;
};
