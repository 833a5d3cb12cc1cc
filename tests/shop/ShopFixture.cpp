/*
 * Sets up the game application, a recording host and a screen rig for shop tests, and gives them
 * steps to open the shop, choose items, tap and read dialogs. Taps go through the rig at an item's
 * world position, whereas select() drives the carousel directly. The application, the shop tables
 * and the installed host are global, so SetUp() and TearDown() both reset them to keep tests
 * apart. reloadApplication() imitates a restart on the same save folder.
 */
#include "tests/shop/ShopFixture.h"

#include <cstdlib>

#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/shop/ShopDialog.h"
#include "Classes/shop/VornShop.h"
#include "engine/AudioEngine.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "host/LocalLiveBus.h"
#include "tests/support/ScreenStage.h"

ShopTestHost::ShopTestHost() : host::DesktopHostPlatform(std::make_unique<host::LocalLiveBus>(), "shop-test") {}

// Only notes the pack; no purchase result is reported back from here.
void ShopTestHost::purchaseItem(int pack, bool) { purchases.push_back(pack); }
void ShopTestHost::logEvent(const std::string& name) { events.push_back(name); }

void ShopFixture::SetUp() {
    rig = testing_support::ScreenStage::openRig(VORN_ASSET_DIR, folder.path(), designSize);
    engine::AudioEngine::shared()->setEffectsVolume(1);
    host::HostPlatform::install(&host);
    MainMenuLinks::setFriendsScene(nullptr);
    VornShopTables::resetTables();
    // A fixed seed makes the drand48 family of random numbers repeat from test to test.
    srand48(7);
    GameApplication* application = new GameApplication();
    application->initInstance();
    application->loadItemsFromFile();
}

void ShopFixture::TearDown() {
    // An empty scene replaces the shop while the host and the application still exist, so the
    // screen is not left running without them.
    rig->show(engine::Scene::create());
    rig.reset();
    MainMenuLinks::setFriendsScene(nullptr);
    host::HostPlatform::install(nullptr);
    testing_support::ScreenStage::dropApplication();
    VornShopTables::resetTables();
}

GameApplication& ShopFixture::app() const { return *GameApplication::sharedApplication(); }

void ShopFixture::setBalances(int coins, int bucks, int trophies) {
    app().setCoins(coins);
    app().setCash(bucks);
    app().setRanking(trophies);
    // The play count becomes 3 whatever the balances are.
    app().setPlays(3);
}

VornShop* ShopFixture::showShop() {
    engine::Scene* scene = VornShop::scene(nullptr);
    // A fatal ASSERT needs a function returning void, so the failure is recorded here and null is
    // returned by hand. Callers must check for null, which also comes back when the scene's first
    // child is not a VornShop.
    EXPECT_NE(scene, nullptr);
    if (!scene) {
        return nullptr;
    }
    rig->show(scene);
    rig->step();
    return dynamic_cast<VornShop*>(scene->getChildren().front());
}

void ShopFixture::press(const engine::MenuItem* item) {
    // A failed check only leaves this function; the calling test runs on.
    ASSERT_NE(item, nullptr);
    rig->tap(testing_support::EngineTestRig::worldPosition(item));
    rig->step();
}

void ShopFixture::select(VornShop* shop, int index) {
    LoopingMenu* menu = shop->carousel(shop->getCurrentTab());
    ASSERT_NE(menu, nullptr);
    menu->moveItemsLeftToItem(index);
    menu->setSelectedItem(index);
    // The shop is told of the change by hand, since the carousel was moved without a touch.
    shop->loopingMenuItemChanged();
}

void ShopFixture::reloadApplication() {
    // Saving comes before the delete, and both stores are purged before the new application
    // starts, so what it holds afterwards was read back from the save folder and not kept in
    // memory.
    app().saveItemsToFile();
    delete GameApplication::sharedApplication();
    SettingsStore::purgeSharedUserDefault();
    CheckpointStore::purgeSharedUserDefault();
    VornShopTables::resetTables();
    GameApplication* application = new GameApplication();
    application->initInstance();
    application->loadItemsFromFile();
}

int ShopFixture::soundCount(const std::string& name) const {
    int count = 0;
    for (const auto& event : rig->sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) {
        count += event.name == name ? 1 : 0;
    }
    return count;
}

std::string ShopFixture::dialogText(VornShop* shop) const {
    engine::Node* background = shop->getChildByTag(ShopDialog::kTag);
    if (!background) {
        return "";
    }
    for (engine::LabelBMFont* label : testing_support::EngineTestRig::findAll<engine::LabelBMFont>(background)) {
        // Labels nested deeper, such as those inside buttons, are passed over; only one placed
        // directly on the background counts as the dialog's text.
        if (label->getParent() == background) {
            return label->getString();
        }
    }
    return "";
}

engine::MenuItem* ShopFixture::dialogButton(VornShop* shop, int which) const {
    engine::Node* background = shop->getChildByTag(ShopDialog::kTag);
    if (!background) {
        return nullptr;
    }
    const std::vector<engine::MenuItem*> buttons = testing_support::EngineTestRig::findAll<engine::MenuItem>(background);
    // The index follows the order in which findAll() lists the items; one outside the list gives
    // null.
    return which >= 0 && which < static_cast<int>(buttons.size()) ? buttons[which] : nullptr;
}

void ShopFixture::pressDialog(VornShop* shop, int which) {
    // The dialog gets 0.3 seconds to run before its button is looked up and tapped. If there is no
    // such button, press() records the failure.
    rig->stepSeconds(0.3f);
    press(dialogButton(shop, which));
}
