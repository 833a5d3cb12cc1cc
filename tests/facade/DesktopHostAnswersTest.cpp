/*
 * Plays requests against a desktop host and checks what comes back to the game once frames are
 * stepped. The platform under test is a separate object from the recording host that the base
 * fixture installs, and it shares the game's callbacks with it. Answers wait in the platform until
 * beginFrame, so each test makes its requests, steps frames by hand, then reads the application
 * object or the recorded routes. The last test skips the platform and calls the callbacks by name
 * with text arguments.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "host/DesktopCallbackCall.h"
#include "host/DesktopHostPlatform.h"
#include "host/LocalLiveBus.h"
#include "tests/facade/FacadeFixture.h"

namespace {

// The desktop host's own answers (store, name dialog) and script callbacks,
// delivered to the game's callbacks.
class DesktopHostAnswersTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // The base SetUp comes first because it creates the application object that the callbacks
        // write to.
        platform.setCallbacks(GameHostCallbacks::shared());
    }

    host::DesktopHostPlatform platform{std::make_unique<host::LocalLiveBus>(), "answers"};
};

TEST_F(DesktopHostAnswersTest, PurchasesAreDeliveredOnceAtTheNextFrame) {
    app().setCoins(0);
    app().setCash(0);
    platform.purchaseItem(8, false);
    platform.purchaseItem(2, false);
    platform.purchaseItem(40, false);
    // Still 0 here: a purchase changes no balance inside the call that asks for it.
    EXPECT_EQ(app().getCoins(), 0);
    platform.beginFrame(1.0 / 60);
    // A second frame would double the totals if the three purchases stayed queued after the first.
    platform.beginFrame(1.0 / 60);
    GameApplication& saved = reloadFromDisk();
    EXPECT_EQ(saved.getCoins(), 1200);
    EXPECT_EQ(saved.getCash(), 58);
    EXPECT_TRUE(saved.getRemoveAds());
}

TEST_F(DesktopHostAnswersTest, NameDialogAnsweredWithTheCommandLineNickname) {
    platform.showEnterName();
    platform.beginFrame(1.0 / 60);
    // Without a nickname the dialog gives no answer, so no lobby opens.
    EXPECT_TRUE(routes.calls.empty());

    platform.dialogs().setNickname("Zed", "the command line");
    platform.showEnterName();
    platform.beginFrame(1.0 / 60);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"openLobby(1)"});
    EXPECT_EQ(app().getMyFacebookName(), "Zed");
}

TEST_F(DesktopHostAnswersTest, AskingForTheAliasOpensTheNameDialogThatTheNicknameAnswers) {
    platform.dialogs().setNickname("Zed", "the command line");
    // The alias request goes through the installed host, so platform has to replace the recording
    // one for its dialog to be used. Before :: only namespaces and types are looked up, so host::
    // still means the namespace although the fixture has a member called host.
    host::HostPlatform::install(&platform);
    CommonGameManager::sharedManager()->getGameCenterName();
    platform.beginFrame(1.0 / 60);
    platform.beginFrame(1.0 / 60);
    host::HostPlatform::install(&host);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"openLobby(1)"});
    EXPECT_EQ(app().getMyFacebookName(), "Zed");
}

TEST_F(DesktopHostAnswersTest, ScriptCallbacksReachTheGame) {
    std::string error;
    host::HostCallbacks& game = *GameHostCallbacks::shared();
    app().setCoins(0);
    ASSERT_TRUE(host::DesktopCallbackCall::invoke(game, "nativeGiveCrystals", {"400", "true"}, error)) << error;
    ASSERT_TRUE(host::DesktopCallbackCall::invoke(game, "nativeLiveData", {"w,1", "world"}, error)) << error;
    ASSERT_TRUE(host::DesktopCallbackCall::invoke(game, "nativeAcceptInvite", {"false", "0042"}, error)) << error;
    // Text that is no number makes invoke return false.
    EXPECT_FALSE(host::DesktopCallbackCall::invoke(game, "nativeTapPoints", {"many"}, error));
    EXPECT_EQ(app().getCoins(), 400);
    // The id loses its leading zeros on the way: "0042" is kept as "42".
    EXPECT_EQ(CommonGameManager::sharedManager()->getLastInviterID(), "42");
    EXPECT_EQ(routes.calls.front(), "liveData(w,1,world)");
    EXPECT_EQ(routes.calls.back(), "openLobby(3)");
}

}  // namespace
