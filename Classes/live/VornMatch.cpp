/*
 * Builds and runs the friends screen: background, coin and cash bar, spinner, buttons and a
 * carousel of friends. Entering it registers the screen with the application and asks the game
 * manager for friends; friendResult takes the list and builds the carousel from it. Item 0 is a
 * header, items 1 to n are friends and the last is an invite row, so friend j sits at items_[j +
 * 1], and the button handlers rely on that offset. Two repeating actions watch the login state
 * and, after an invite, the balance. Paths that close or replace the screen call leave() and stop
 * these actions before they change the scene.
 */
#include "Classes/live/VornMatch.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/FriendRow.h"
#include "Classes/live/LiveTopBar.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/race/GameNode.h"
#include "engine/AudioEngine.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr int kLabelDepth = 10;
// Lower than the background's depth of -10, so the rows are drawn beneath that picture.
constexpr int kCarouselDepth = -11;
constexpr int kSpinnerDepth = 100;
constexpr float kRaceBlinkSeconds = 10;
constexpr size_t kMessageSize = 2560;
const engine::Color3B kCheckTint(0, 0, 0);

}  // namespace

// Returns null when either the scene or the layer cannot be made, so callers must check the result
// before showing it.
engine::Scene* VornMatch::scene(GameNode* game) {
    engine::Scene* scene = engine::Scene::create();
    VornMatch* layer = new VornMatch();
    layer = engine::autoreleased(layer, layer->initWithGame(game));
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// Repeats leave() even if a button has already called it, because the screen can also be destroyed
// without any of them being pressed.
VornMatch::~VornMatch() {
    leave();
}

GameApplication* VornMatch::app() const {
    return GameApplication::sharedApplication();
}

// An explicitly set live_ takes precedence over the game's shared manager.
VornLiveManager* VornMatch::live() const {
    return live_ ? live_ : VornLiveManager::sharedManager();
}

// The game argument is ignored. The application object is checked here once, because nearly all
// other methods dereference app() without a test.
bool VornMatch::initWithGame(GameNode*) {
    if (!Layer::init()) {
        return false;
    }
    if (!app()) {
        engine::log("friends screen needs the application object");
        return false;
    }
    buildScreen();
    return true;
}

// Construction.

void VornMatch::buildScreen() {
    // The atlas has to be loaded first: the spinner and the buttons are looked up by frame name.
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas);
    addBackground();
    addTopBar();
    addSpinner();
    friendCount_ = 0;
    addMainMenu();
    // Started after addMainMenu, since the check changes the picture of the login button made
    // there.
    repeatEverySecond(&VornMatch::checkLoggedIn, kLoginCheckTag);
}

void VornMatch::addBackground() {
    engine::Sprite* background = engine::Sprite::create("vornmatchback.png");
    if (!background) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point ratio = app()->getTabletRatio();
    const float s = app()->getTabletScale();
    background->setPosition(engine::Point(window.width / 2, window.height / 2));
    background->setScaleX(2 * ratio.x / s);
    background->setScaleY(2 * ratio.y / s);
    addChild(background, -10);
}

void VornMatch::addTopBar() {
    const LiveTopBar::Parts parts = LiveTopBar::build(*this, *app(), kLabelDepth);
    // Kept so that redrawBalances can rewrite the numbers later; either label may be null.
    coinLabel_ = parts.coins;
    cashLabel_ = parts.cash;
}

void VornMatch::addSpinner() {
    spinner_ = engine::Sprite::createWithSpriteFrameName("spinner.png");
    // The screen works without a spinner, so every later use tests the pointer.
    if (!spinner_) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    spinner_->setPosition(engine::Point(210 * app()->getTabletRatio().x, window.height / 2));
    spinner_->setVisible(false);
    addChild(spinner_, kSpinnerDepth);
}

void VornMatch::addMainMenu() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point ratio = app()->getTabletRatio();
    const float s = app()->getTabletScale();
    // Wraps a member function as a button callback. The callback captures this, so a button must
    // not outlive the screen.
    auto button = [this](const char* frame, void (VornMatch::*handler)(engine::Ref*)) {
        return SoundMenuItem::itemFromNormalSpriteFrameName(
            frame, frame, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    };
    SoundMenuItem* addCash = button("addmoney.png", &VornMatch::clickAddMoney);
    SoundMenuItem* addCoins = button("addmoney.png", &VornMatch::clickAddMoney);
    closeButton_ = button("closebutton.png", &VornMatch::closeScene);
    loginButton_ = button("fblogout.png", &VornMatch::logout);
    std::vector<engine::MenuItem*> items;
    // The two plus buttons are added as a pair; if one cannot be made, neither appears.
    if (addCash && addCoins) {
        addCash->setPosition(engine::Point(window.width / 2 + 65 * s, window.height - 17 * ratio.y));
        addCoins->setPosition(engine::Point(70 * ratio.x + 65 * s, window.height - 17 * ratio.y));
        items = {addCash, addCoins};
    }
    if (closeButton_) {
        closeButton_->setPosition(engine::Point(window.width - 30 * s, window.height - 55 * s));
        items.push_back(closeButton_);
    }
    if (loginButton_) {
        loginButton_->setAnchorPoint(engine::Point(1, 0));
        loginButton_->setPosition(engine::Point(window.width - 10 * s, 10 * s));
        // Matches the fblogout.png picture the button was just made with. setLoginImage(true) then
        // has nothing to do, while setLoginImage(false) swaps in fblogin.png.
        loginShowsLogout_ = true;
        setLoginImage(app()->getFacebookLoggedIn());
        items.push_back(loginButton_);
    }
    MenuPlus* menu = MenuPlus::menuWithItems(items);
    if (!menu) {
        // Without a menu nothing here holds the buttons, so the pointers are dropped and
        // setLoginImage turns into a no-op.
        closeButton_ = loginButton_ = nullptr;
        return;
    }
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, kLabelDepth);
}

// Returns early when the wanted picture is already showing, which spares checkLoggedIn a new
// sprite on each run while logged out.
void VornMatch::setLoginImage(bool logout) {
    if (!loginButton_ || loginShowsLogout_ == logout) {
        return;
    }
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(logout ? "fblogout.png" : "fblogin.png");
    if (image) {
        loginButton_->setNormalImage(image);
        // Updated only after a successful swap, so a failed sprite is tried again at the next
        // call.
        loginShowsLogout_ = logout;
    }
}

void VornMatch::repeatEverySecond(void (VornMatch::*check)(), int tag) {
    // Replaces a running check with the same tag, so pressing invite twice does not leave two
    // balance checks running. The delay comes first in the sequence, so the check does not run at
    // once.
    stopActionByTag(tag);
    engine::Action* repeat = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kCheckInterval), engine::CallFunc::create([this, check] { (this->*check)(); })));
    repeat->setTag(tag);
    runAction(repeat);
}

// Registration and the friend list.

void VornMatch::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Registration waits until the screen has been entered; leave() undoes it.
    app()->setFlinderMatch(this);
    refreshFriends();
}

void VornMatch::refreshFriends() {
    // The rows go before the names and IDs are cleared, because their buttons refer to friends by
    // index into those lists.
    removeCarousel();
    friendNames_.clear();
    friendIds_.clear();
    if (spinner_) {
        spinner_->setVisible(true);
        // A refresh may find the spinner still turning; without this a second rotation would be
        // added to the first.
        spinner_->stopAllActions();
        spinner_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    }
    CommonGameManager::sharedManager()->getFriends(friendIds_, friendNames_, this);
}

void VornMatch::friendResult(int count, const std::vector<std::string>& ids, const std::vector<std::string>& names) {
    // Cuts everything to the shortest of the three lengths, with a negative count taken as 0. A
    // count of 5 with 4 IDs and 3 names gives 3 friends. Both lists thus keep equal length, and
    // one index is valid in each.
    const size_t usable = std::min({static_cast<size_t>(std::max(count, 0)), ids.size(), names.size()});
    friendIds_.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(usable));
    friendNames_.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(usable));
    // Must be set before buildFriendMenu, as makeRow uses it to tell friends from the invite row.
    friendCount_ = static_cast<int>(usable);
    buildFriendMenu();
    stopSpinner();
    CommonScoreManager::sharedManager()->setFriends(friendIds_);
    if (app()->getMyFullName().empty()) {
        CommonGameManager::sharedManager()->fbLoginOnly();
    }
}

void VornMatch::buildFriendMenu() {
    addRaceMenu();
    removeCarousel();
    const int n = static_cast<int>(friendNames_.size());
    // With 3 friends k runs from 0 to 4: header, three friends, invite row. With none it gives a
    // hidden header and the invite row.
    for (int k = 0; k <= n + 1; ++k) {
        engine::log("button %d", k);
        // Kept in place even when missing, so item k stays row k.
        items_.push_back(k == 0 ? makeHeader(n > 0) : makeRow(k));
    }
    addCarousel();
}

void VornMatch::addRaceMenu() {
    // The race button is rebuilt with each friend list and starts hidden, so a new list hides it
    // until another friend is picked.
    if (raceMenu_) {
        raceMenu_->removeFromParentAndCleanup(true);
        // The button belongs to the removed menu, so both pointers are dropped together.
        raceMenu_ = nullptr;
        raceButton_ = nullptr;
    }
    raceButton_ = SoundMenuItem::itemFromNormalSpriteFrameName(
        "resume.png", "resume.png", [this](engine::Ref* sender) { privateRace(sender); });
    raceMenu_ = raceButton_ ? MenuPlus::menuWithItems({raceButton_}) : nullptr;
    if (!raceMenu_) {
        raceButton_ = nullptr;
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    raceButton_->setPosition(engine::Point(0, 0));
    raceMenu_->setPosition(engine::Point(425 * app()->getTabletRatio().x, window.height / 2));
    raceMenu_->setVisible(false);
    addChild(raceMenu_, kLabelDepth);
}

SoundMenuItem* VornMatch::makeHeader(bool shown) {
    SoundMenuItem* header = SoundMenuItem::itemFromNormalSpriteFrameName(
        "friendswith.png", "friendswith.png", [this](engine::Ref* sender) { pickFriend(sender); });
    if (header) {
        // With no friends the header is hidden rather than left out, which keeps friend j at item
        // j + 1.
        header->setVisible(shown);
    }
    return header;
}

SoundMenuItem* VornMatch::makeRow(int k) {
    GameApplication& game = *app();
    const int n = static_cast<int>(friendNames_.size());
    FriendRow::Content content;
    // Row 1 is friend 0, because the header takes item 0.
    content.index = k - 1;
    engine::MenuItem::Callback action;
    if (k > friendCount_) {
        content.kind = FriendRow::Kind::Invite;
        // The coin offer is shown until refreshBalanceWithSound has recorded a bonus.
        content.freeCoins = !game.getfriendInviteBonus();
        content.pulse = n == 0;
        if (n == 0 && !game.getfriendInviteAsked()) {
            engine::messageBox("None of your friends have Vorn Race. Get 100 Coins for each friend you invite! "
                               "(You can only do this once.)",
                               "FREE COINS");
        }
        // Set whenever an invite row is built, even without the message above. closeScene then
        // leaves at the first press instead of showing its own offer.
        game.setfriendInviteAsked(true);
        action = [this](engine::Ref* sender) { pickFriendInvite(sender); };
    } else {
        const size_t j = static_cast<size_t>(k - 1);
        content.name = friendNames_[j];
        // Ranking and skin are passed by reference, to be filled in for the row.
        const bool online = live()->isFriendOnline(friendIds_[j], content.ranking, content.skin);
        content.kind = online ? FriendRow::Kind::Online : FriendRow::Kind::Offline;
        content.pulse = online;
        if (online) {
            action = [this](engine::Ref* sender) { pickFriendLiveRace(sender); };
        } else {
            action = [this](engine::Ref* sender) { pickFriendPoke(sender); };
        }
    }
    return FriendRow::make(content, [this](engine::Ref* sender) { pickFriend(sender); }, std::move(action));
}

void VornMatch::addCarousel() {
    const engine::Point ratio = app()->getTabletRatio();
    const float s = app()->getTabletScale();
    std::vector<engine::MenuItem*> items;
    // Missing items are left out of the carousel only; items_ keeps its null entries, so its
    // indexes still match the rows.
    std::copy_if(items_.begin(), items_.end(), std::back_inserter(items), [](SoundMenuItem* item) { return item; });
    carousel_ = LoopingMenu::menuWithItemArray(items);
    if (!carousel_) {
        // Without a carousel the items have no owner here, so the pointers must not be kept.
        // pickFriendLiveRace then stops at its size test.
        items_.clear();
        return;
    }
    const int n = static_cast<int>(friendNames_.size());
    carousel_->setPosition(engine::Point(145 * ratio.x, 200 * ratio.y));
    carousel_->setTouchXmin(20 * ratio.x);
    carousel_->setTouchXmax(420 * ratio.x);
    carousel_->setTouchYmin(20 * ratio.y);
    carousel_->setTouchYmax(290 * ratio.y);
    carousel_->setDisabled(false);
    carousel_->setLoop(false);
    carousel_->setEaseToSlotActive(false);
    // At most 2: no friends gives 1, one friend gives 2, and five friends still give 2.
    carousel_->setExtraItemsShown(std::min(n + 1, 2));
    carousel_->alignItemsVerticallyWithPadding(0);
    carousel_->moveItemsDownToStart(15 * s);
    addChild(carousel_, kCarouselDepth);
}

void VornMatch::removeCarousel() {
    if (carousel_) {
        carousel_->removeFromParentAndCleanup(true);
        carousel_ = nullptr;
    }
    // The pointers refer to items that belonged to the carousel, so they are cleared with it.
    items_.clear();
}

void VornMatch::stopSpinner() {
    if (spinner_) {
        spinner_->setVisible(false);
        spinner_->stopAllActions();
    }
}

// Buttons.

bool VornMatch::friendIndexOf(engine::Ref* sender, size_t& index) const {
    const engine::Node* button = dynamic_cast<engine::Node*>(sender);
    // A null sender, or one that is not a node, becomes -1 and is rejected below. On failure index
    // keeps its old value, so callers must test the result.
    const int j = button ? button->getUserData() : -1;
    if (j < 0 || static_cast<size_t>(j) >= friendIds_.size()) {
        engine::log("friends: button %d names no friend", j);
        return false;
    }
    index = static_cast<size_t>(j);
    return true;
}

// Pressing the header has no effect. Rows also receive this callback, next to the action that does
// the work.
void VornMatch::pickFriend(engine::Ref*) {}

void VornMatch::pickFriendLiveRace(engine::Ref* sender) {
    size_t j = 0;
    // Item j + 1 is the friend's row. It can be null if the row could not be made, and is
    // dereferenced below.
    if (!friendIndexOf(sender, j) || j + 1 >= items_.size() || !items_[j + 1]) {
        return;
    }
    // The race button appears once an online friend has been picked. Its old pulse is stopped
    // first, so inviting several friends does not stack animations.
    if (raceMenu_ && raceButton_) {
        raceMenu_->setVisible(true);
        raceButton_->stopAllActions();
        FriendRow::pulse(raceButton_);
    }
    SoundMenuItem* row = items_[j + 1];
    if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("greencheck.png")) {
        const float s = app()->getTabletScale();
        const engine::Size size = row->getContentSize();
        check->setScale(1.5f);
        check->setColor(kCheckTint);
        check->setPosition(engine::Point(size.width - 30 * s, size.height / 2));
        row->addChild(check, 1);
    }
    if (engine::Node* pressed = dynamic_cast<engine::Node*>(sender)) {
        pressed->stopAllActions();
        // Stopping the pulse can leave the button at an in-between size, so the scale is reset
        // before it blinks.
        pressed->setScale(1);
        pressed->runAction(engine::Blink::create(kRaceBlinkSeconds, 1));
    }
    live()->sendInvite(friendIds_[j]);
}

void VornMatch::pickFriendPoke(engine::Ref* sender) {
    size_t j = 0;
    if (friendIndexOf(sender, j)) {
        CommonGameManager::sharedManager()->pokeFriendsNative(friendIds_[j]);
    }
}

void VornMatch::pickFriendInvite(engine::Ref*) {
    // The balances before the invite are the baseline against which refreshBalanceWithSound
    // measures a gain, so they are taken before the invite is opened.
    rememberedCoins_ = app()->getCoins();
    rememberedCash_ = app()->getCash();
    CommonGameManager::sharedManager()->inviteFriendsNative();
    // Keeps running after a reward, until the screen is left or another invite replaces it.
    repeatEverySecond(&VornMatch::refreshBalanceWithSound, kBalanceCheckTag);
}

void VornMatch::privateRace(engine::Ref*) {
    // The lobby is made before anything is torn down, so on failure this screen stays registered
    // and usable.
    engine::Scene* lobby = LoadingLive::scene(LobbyModeFriendHost);
    if (!lobby) {
        engine::log("friends: the lobby could not be made");
        return;
    }
    GameApplication& game = *app();
    // The application's pointers to other screens are cleared before the scene is replaced.
    game.setHud(nullptr);
    game.setGame(nullptr);
    game.setPVornMenu(nullptr);
    game.setPVornWinners(nullptr);
    leave();
    stopSpinner();
    stopAllActions();
    engine::Director::shared()->replaceScene(lobby);
}

void VornMatch::closeScene(engine::Ref*) {
    GameApplication& game = *app();
    // If the invite offer was never made, the first press only shows it and sets the flag; the
    // second press closes the screen.
    if (!game.getfriendInviteAsked()) {
        game.setfriendInviteAsked(true);
        engine::messageBox("Get 100 coins for every friend you invite to Vorn Race! (you can only do this once.)",
                           "Free Coins");
        return;
    }
    leave();
    stopSpinner();
    stopAllActions();
    engine::Director::shared()->popScene();
}

void VornMatch::logout(engine::Ref*) {
    GameApplication& game = *app();
    // One button serves both ways. Logged out, it starts a login and stays on the screen; logged
    // in, it clears the stored identity and closes the screen.
    if (!game.getFacebookLoggedIn()) {
        setLoginImage(true);
        // The flag and the picture change before the login is requested, not on its result.
        game.setFacebookLoggedIn(true);
        CommonGameManager::sharedManager()->fbLoginOnly();
        return;
    }
    setLoginImage(false);
    CommonGameManager::sharedManager()->fbLogout();
    game.setMyFacebookName("");
    game.setMyFullName("");
    game.setMyFacebookID("");
    game.setFacebookLoggedIn(false);
    leave();
    stopSpinner();
    stopAllActions();
    engine::Director::shared()->popScene();
}

void VornMatch::clickAddMoney(engine::Ref*) {
    engine::Scene* shop = MainMenuLinks::shopScene();
    if (!shop) {
        return;
    }
    // Pushed on top rather than replacing this scene, so leave() is not called and the checks are
    // not stopped here.
    engine::Director::shared()->pushScene(shop);
    app()->setShowCashMenu(true);
}

// Timed.

void VornMatch::checkLoggedIn() {
    if (!app()->getFacebookLoggedIn()) {
        setLoginImage(false);
        return;
    }
    setLoginImage(true);
    // Once logged in the check ends. It need not be restarted, since logging out closes the
    // screen.
    stopActionByTag(kLoginCheckTag);
}

void VornMatch::refreshBalanceWithSound() {
    GameApplication& game = *app();
    const int coinGain = game.getCoins() - rememberedCoins_;
    const int cashGain = game.getCash() - rememberedCash_;
    // The baseline stays as it is until something has risen, so a gain is measured from the invite
    // or the last reward, not from the previous run.
    if (coinGain <= 0 && cashGain <= 0) {
        return;
    }
    char text[kMessageSize];
    // One message per run, with coins first: from 500 to 700 coins reports 200, and cash gained at
    // the same time goes unmentioned.
    if (coinGain > 0) {
        std::snprintf(text, sizeof text, "You got %d FREE COINS", coinGain);
    } else {
        std::snprintf(text, sizeof text, "You got %d FREE BUCKS", cashGain);
    }
    engine::messageBox(text, "NICE JOB!");
    // Both baselines move, whichever gain was reported; otherwise the next run would announce the
    // same gain again.
    rememberedCoins_ = game.getCoins();
    rememberedCash_ = game.getCash();
    redrawBalances();
    engine::AudioEngine::shared()->playEffect("cash.wav", false, 1, 0, 1);
    // Ends the free-coins offer on invite rows built from now on.
    game.setfriendInviteBonus(true);
    game.setfriendInviteAsked(true);
    game.saveItemsToFile();
}

void VornMatch::redrawBalances() {
    if (coinLabel_) {
        coinLabel_->setString(GameNode::format_commas(app()->getCoins()));
    }
    if (cashLabel_) {
        cashLabel_->setString(GameNode::format_commas(app()->getCash()));
    }
}

// Withdraws the screen from the application and the game manager. It can run twice, from a button
// and then from the destructor.
void VornMatch::leave() {
    GameApplication* game = app();
    // The application may be null when initialisation failed for want of it. The pointer is
    // cleared only if it still names this screen, so another screen registered since then keeps
    // its place.
    if (game && game->getFlinderMatch() == this) {
        game->setFlinderMatch(nullptr);
    }
    CommonGameManager::sharedManager()->forgetFriendsScreen(this);
}
