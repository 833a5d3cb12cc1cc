#include <gtest/gtest.h>

#include <jni.h>

#include <cmath>
#include <memory>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/MainRoadAutopilot.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TimeOfDay.h"
#include "host/HostPlatform.h"
#include "tests/jni/JavaTestVm.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/ScreenStage.h"
#include "tests/support/TempFolder.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using testing_support::EngineTestRig;

// The game as the phone starts it: the library is loaded (JNI_OnLoad), the
// activity's renderer gets its drawing surface (nativeInit, called from Java),
// then frames, with the test activity answering the live service, the timers
// and the name dialog as a phone's services would.
class PhoneGame : public ::testing::Test {
protected:
    // Long enough for the main road: the desktop plays it in about 4,500 frames.
    static constexpr int kMaxFrames = 12000;
    static constexpr double kStartSeconds = 1767225600.0;

    void SetUp() override {
        rig = std::make_unique<EngineTestRig>();
        engine::FileUtils::shared()->setWritablePath(folder.path());
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
        engine::setTimeOfDaySource([this](struct timeval* out) {
            out->tv_sec = static_cast<time_t>(seconds);
            out->tv_usec = static_cast<suseconds_t>((seconds - std::floor(seconds)) * 1e6);
            return true;
        });
        const std::u16string uuid = u"phone-uuid-1";
        JavaTestVm::setUuid(&uuid);
        JavaTestVm::setAnswersAsPhone(true);
    }

    void TearDown() override {
        MainRoadAutopilot::uninstall();
        rig.reset();
        testing_support::ScreenStage::leaveLiveRoom();
        VornLiveManager::sharedManager()->leaveWorld();
        testing_support::ScreenStage::dropApplication();
        engine::Director::shared()->setGLView(false);
        JavaTestVm::setAnswersAsPhone(false);
        JavaTestVm::setUuid(nullptr);
        JavaTestVm::clearCalls();
        host::HostPlatform::install(nullptr);
        engine::setTimeOfDaySource(nullptr);
    }

    // One frame: the clock moves on, the activity delivers what is due, the engine runs.
    void frame() {
        seconds += EngineTestRig::kFrameDelta;
        JavaTestVm::setServerTime(std::floor(seconds * 1e7));
        JavaTestVm::advance(EngineTestRig::kFrameDelta);
        rig->step();
    }

    // A finger on the button's middle and off again, in window pixels as the host sends them.
    void press(const engine::Node* button) {
        const engine::Size size = button->getContentSize();
        const engine::Point middle = button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
        rig->touchBegan(1, middle);
        frame();
        rig->touchEnded(1, middle);
        frame();
    }

    testing_support::TempFolder folder;
    std::unique_ptr<EngineTestRig> rig;
    double seconds = kStartSeconds;
};

TEST_F(PhoneGame, RacesAndReachesTheResultsAndTheShopAsOnTheDesktop) {
    ASSERT_EQ(JNI_OnLoad(JavaTestVm::vm(), nullptr), 0x00010004);
    JavaTestVm::surfaceCreated(800, 480);
    GameApplication* app = GameApplication::sharedApplication();
    ASSERT_NE(app, nullptr);

    const MainRoadAutopilot* autopilot = MainRoadAutopilot::install(true);
    bool raced = false;
    bool reachedResults = false;
    for (int i = 0; i < kMaxFrames && !autopilot->isDone(); ++i) {
        frame();
        raced = raced || app->getGame() != nullptr;
        reachedResults = reachedResults || app->getPVornWinners() != nullptr;
    }
    EXPECT_TRUE(raced);
    EXPECT_TRUE(reachedResults);
    ASSERT_TRUE(autopilot->isDone());
    MainRoadAutopilot::uninstall();

    VornMenu* menu = app->getPVornMenu();
    ASSERT_NE(menu, nullptr);
    press(menu->getShopButton());
    for (int i = 0; i < 120 && !app->getPVornShop(); ++i) {
        frame();
    }
    EXPECT_NE(app->getPVornShop(), nullptr);
}

}  // namespace
