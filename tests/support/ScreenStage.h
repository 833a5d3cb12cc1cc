#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineTestRig.h"

namespace testing_support {

// A window and design size a screen is laid out for.
struct DesignSize {
    const char* name;
    float width;
    float height;
    engine::Size size() const { return engine::Size(width, height); }
};

// The phone size the art is drawn for (TabletScale 1) and a tablet size
// (TabletScale 2, TabletRatio 2.67 x 2.25, where the background scale
// differs from TabletScale): the sizes every layout test runs at.
const std::vector<DesignSize>& layoutDesignSizes();
// The test name suffix of a parameterised layout test.
struct DesignSizeName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return info.param.name;
    }
};

// The stage a game-screen fixture sets up around the shared application:
// an engine rig (480x320 unless told) over the generated content, saving into the test's
// folder, and the clean-up of the application and its stores afterwards.
class ScreenStage {
public:
    // A rig on a window and design size of `design` (480x320 unless told),
    // reading content from assetDir and saving into saveFolder, with no
    // sprite frames cached.
    static std::unique_ptr<EngineTestRig> openRig(const std::string& assetDir, const std::string& saveFolder,
                                                  const engine::Size& design = engine::Size(480, 320));
    // Deletes the shared application, forgets both stores and undoes the
    // asset resolver's tablet scale and look-up.
    static void dropApplication();
    // Takes the shared live manager out of any room: no lobby screen, no
    // search, the game channel left, no players, not private.
    static void leaveLiveRoom();
};

}  // namespace testing_support
