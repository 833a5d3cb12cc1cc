#pragma once

#include <memory>
#include <string>

#include "tests/support/EngineTestRig.h"

namespace testing_support {

// The stage a game-screen fixture sets up around the shared application:
// a 480x320 engine rig over the generated content, saving into the test's
// folder, and the clean-up of the application and its stores afterwards.
class ScreenStage {
public:
    // A rig on a 480x320 window and design size, reading content from
    // assetDir and saving into saveFolder, with no sprite frames cached.
    static std::unique_ptr<EngineTestRig> openRig(const std::string& assetDir, const std::string& saveFolder);
    // Deletes the shared application, forgets both stores and undoes the
    // asset resolver's tablet scale and look-up.
    static void dropApplication();
    // Takes the shared live manager out of any room: no lobby screen, no
    // search, the game channel left, no players, not private.
    static void leaveLiveRoom();
};

}  // namespace testing_support
