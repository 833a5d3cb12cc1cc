#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/DesktopHostPlatform.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

class GameApplication;
class VornShop;

namespace engine {
class MenuItem;
}

// The desktop host recording the store requests and analytics events the
// garage makes; the store never delivers by itself.
class ShopTestHost : public host::DesktopHostPlatform {
public:
    ShopTestHost();

    std::vector<int> purchases;
    std::vector<std::string> events;

    void purchaseItem(int pack, bool flag) override;
    void logEvent(const std::string& name) override;
};

// The garage over the generated content, with an application object in a
// fresh save folder and shop tables as shipped.
class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameApplication& app() const;
    // A player with these balances and trophies (level = trophies / 100).
    void setBalances(int coins, int bucks, int trophies = 0);
    // The garage shown in a scene of its own (entered, registered).
    VornShop* showShop();
    // A finger on the item's middle and off again, through the touch path.
    void press(const engine::MenuItem* item);
    // Selects an index of the current tab's carousel, as a finished drag would.
    void select(VornShop* shop, int index);
    // The application saved and loaded back from the save folder.
    void reloadApplication();
    // How often a sound effect was played.
    int soundCount(const std::string& name) const;
    // The text of the open confirmation dialog ("" when none is open).
    std::string dialogText(VornShop* shop) const;
    // The yes (0) or no (1) button of the open dialog, or null.
    engine::MenuItem* dialogButton(VornShop* shop, int which) const;
    // Waits for the dialog to grow in, then presses its yes (0) or no (1) button.
    void pressDialog(VornShop* shop, int which);

    // The window and design size SetUp opens the rig at; layout tests set it first.
    engine::Size designSize{480, 320};
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::EngineTestRig> rig;
    ShopTestHost host;
};
