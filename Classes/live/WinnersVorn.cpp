/*
 * Runs the results screen after a race. While the layer is built, the standings are settled and
 * the reward is paid and saved; the timed steps that follow mostly show amounts already in
 * GameApplication, then end in a level up or an offer. Button handlers either replace the scene,
 * which also clears the racers and the chat, or push another screen over this one. GameApplication
 * holds a pointer to the layer, set when its transition finishes and dropped before it leaves or
 * is covered.
 */
#include "Classes/live/WinnersVorn.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/NumberText.h"
#include "Classes/app/StoreText.h"
#include "Classes/live/ChallengeButton.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LiveTopBar.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/LobbyRacerCard.h"
#include "Classes/live/RevengeStake.h"
#include "Classes/live/StorePage.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersCelebration.h"
#include "Classes/live/WinnersGlow.h"
#include "Classes/live/WinnersHardSell.h"
#include "Classes/live/WinnersLevelUp.h"
#include "Classes/live/WinnersPodiumRow.h"
#include "Classes/live/WinnersPromotions.h"
#include "Classes/live/WinnersRatePrompt.h"
#include "Classes/menus/ChatRowArt.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeTo.h"
#include "engine/LayerColor.h"
#include "engine/ScaleTo.h"
#include "engine/RepeatForever.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/MoveTo.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kFont = "ba-24.fnt";
constexpr const char* kAtlas = "vornsprites.plist";
constexpr size_t kShareTextSize = 512;

struct PodiumPlace {
    float x, y, rowScale, buttonScale;
};
constexpr PodiumPlace kPodium[WinnersVorn::kPodiumRows] = {
    {175, 155, 1, 1}, {60, 100, 0.75f, 1.25f}, {280, 95, 0.65f, 1.35f}, {370, 150, 0.5f, 1.75f}};

std::string levelText(int trophies) {
    return NumberText::decimal(WinnersRewards::levelFor(trophies));
}

}  // namespace

engine::Scene* WinnersVorn::scene() {
    engine::Scene* scene = engine::Scene::create();
    WinnersVorn* layer = node();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

WinnersVorn* WinnersVorn::node() {
    WinnersVorn* layer = new WinnersVorn();
    return engine::autoreleased(layer, layer->init());
}

// The layer may be destroyed without going through a leave handler, so the application's pointer
// is dropped here too.
WinnersVorn::~WinnersVorn() { unregister(); }

GameApplication& WinnersVorn::app() const { return *GameApplication::sharedApplication(); }

bool WinnersVorn::init() {
    // app() dereferences the shared application without a test, so a layer without one must fail
    // here, before anything is built.
    if (!engine::Layer::init() || !GameApplication::sharedApplication()) {
        return false;
    }
    buildResultsScreen();
    return true;
}

// The order matters. settleStandings needs cashForWin_ and the ranking from before the reward; the
// podium rows, the hints and the reward need its results; addHints also needs the share button
// from addMainMenu. The top bar is built before payReward, so its labels start ahead of the
// amounts that the counters later run up to.
void WinnersVorn::buildResultsScreen() {
    addBackground();
    // The atlas must be loaded before the first sprite is created from a frame name.
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas);
    GameApplication& game = app();
    game.setAvailableForRevenge(0);
    if (game.getRevengeRace()) {
        RevengeStake::giveBack(game);
    }
    if (game.getSkinSpecial()) {
        // Has to come before settleStandings, which reads the ranking: the levels and the payment
        // then start from 0 trophies.
        game.setRanking(0);
    }
    addTopBar();
    addChat();
    addDimLayer();
    cashForWin_ = game.getCashForWin();
    addFriendsButton();
    settleStandings();
    addPodiumRows();
    addMainMenu();
    addHints();
    payReward();
    schedulePresentation();
    celebrate();
    game.setHud(nullptr);
    game.setGame(nullptr);
}

void WinnersVorn::addBackground() {
    engine::Sprite* background = engine::Sprite::create("vornwinners.png");
    if (!background) {
        return;
    }
    const engine::Point ratio = app().getTabletRatio();
    const float scale = app().getTabletScale();
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(engine::Point(0, 0));
    // Above tablet scale 1 both axes share the larger ratio, so the picture keeps its proportions:
    // ratios of 2.4 and 2.1 at scale 2 give 1.2. Otherwise the picture is stretched separately on
    // each axis.
    if (scale > 1) {
        background->setScale(std::max(ratio.x, ratio.y) / scale);
    } else {
        background->setScaleX(ratio.x);
        background->setScaleY(ratio.y);
    }
    backgroundScale_ = background->getScale();
    addChild(background, -10);
}

void WinnersVorn::addTopBar() {
    const LiveTopBar::Parts parts = LiveTopBar::build(*this, app(), kLabelDepth);
    coinLabel_ = parts.coins;
    cashLabel_ = parts.cash;
    levelLabel_ = parts.level;
    trophyLabel_ = parts.trophies;
    levelBar_ = parts.levelBar;
}

// Works out place, reward and levels and stores them in members, but pays nothing apart from the
// win count. It must run once, and before payReward: afterwards the ranking already holds the
// reward, which would then be added twice. With 190 trophies and a reward of 25 the level goes
// from 1 to 2 and levelUp_ is set.
void WinnersVorn::settleStandings() {
    VornLiveManager* live = VornLiveManager::sharedManager();
    // placeOf takes the place from the position in the list, so the list has to be sorted first.
    live->sortByFinishTime();
    place_ = WinnersRewards::placeOf(live->getLivePlayers(), live->getMyLiveID());
    GameApplication& game = app();
    reward_ = WinnersRewards::forPlace(place_, game.getRevengeRace(),
                                       WinnersRewards::driverBonus(game.getCurrentSkin()), cashForWin_);
    if (place_ == 1) {
        game.setWins(game.getWins() + 1);
    }
    const int oldLevel = WinnersRewards::levelFor(game.getRanking());
    newLevel_ = WinnersRewards::levelFor(game.getRanking() + reward_.trophies);
    levelUp_ = newLevel_ > oldLevel;
}

void WinnersVorn::addPodiumRows() {
    beatenName_.clear();
    winnerName_.clear();
    const std::vector<LivePlayer*>& racers = VornLiveManager::sharedManager()->getLivePlayers();
    // Racers beyond the podium's rows get no picture, though they still count for the place.
    const int rows = std::min<int>(kPodiumRows, static_cast<int>(racers.size()));
    for (int i = 0; i < rows; ++i) {
        if (racers[i]) {
            addPodiumRow(i);
        }
    }
    // The winner's name stays empty when the local player came first.
    if (place_ != 1 && !racers.empty() && racers[0]) {
        winnerName_ = LobbyRacerCard::nameText(*racers[0], false);
    }
    // place_ counts from 1 and the list from 0, so racers[place_] is the racer just behind: place
    // 2 names the third racer. In a two-racer race the loser has nobody behind and the name stays
    // empty, which shareText reads as a defeat.
    if (place_ < static_cast<int>(racers.size()) && place_ <= 3 && racers[place_]) {
        beatenName_ = LobbyRacerCard::nameText(*racers[place_], false);
    }
}

void WinnersVorn::addPodiumRow(int index) {
    VornLiveManager* live = VornLiveManager::sharedManager();
    const LivePlayer& racer = *live->getLivePlayers()[index];
    const float s = app().getTabletScale();
    const bool mine = racer.getLiveID() == live->getMyLiveID();
    // The reward isn't paid yet when the rows are built, so the local player's row takes the level
    // that was worked out for after the payment.
    const int level = mine ? newLevel_ : WinnersRewards::levelFor(racer.getPlayerRanking());
    const bool withWheels = index < kPodiumRows - 1;
    engine::Sprite* car = WinnersPodiumRow::make(racer, level, withWheels, s);
    if (!car) {
        return;
    }
    const PodiumPlace& spot = kPodium[index];
    // Places on the podium picture: its own scale times the UI scale.
    const float podium = backgroundScale_ * s;
    car->setPosition(engine::Point(spot.x * podium, spot.y * podium));
    car->setScale(spot.rowScale);
    addChild(car, kRowDepth);
    podiumRows_[index] = car;
    // An empty name marks the local player's own row, and revenge() ignores such a row.
    rowNames_[index] = mine ? "" : racer.getFacebookName();
    // Rows count from 1 for the button, because revenge() uses 0 for a sender without a row.
    const int row = index + 1;
    SoundMenuItem* button = SoundMenuItem::itemFromSpriteFrameWithInt(
        "revenge.png", [this](engine::Ref* sender) { revenge(sender); }, row);
    MenuPlus* menu = button ? MenuPlus::menuWithItems({button}) : nullptr;
    if (!menu) {
        return;
    }
    const engine::Size carSize = car->getContentSize();
    const float dy = WinnersPodiumRow::levelOffset(HeroVorn::validCar(racer.getCarSkin()), s);
    // Hangs 30 * s under the level number, with the same offset that the row used for it. The menu
    // is a child of the car, so these are the car's own coordinates.
    menu->setPosition(engine::Point(carSize.width / 2, carSize.height / 2 + dy - 30 * s));
    button->setScale(spot.buttonScale);
    button->setVisible(!mine);
    car->addChild(menu, kRevengeDepth);
    revengeButtons_[index] = button;
}

SoundMenuItem* WinnersVorn::makeButton(const char* frame, void (WinnersVorn::*handler)(engine::Ref*)) {
    return SoundMenuItem::itemFromNormalSpriteFrameName(frame, frame,
                                                        [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
}

void WinnersVorn::addMainMenu() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app().getTabletScale();
    SoundMenuItem* close = makeButton("closebutton.png", &WinnersVorn::backCallback);
    restartItem_ = makeButton("restart.png", &WinnersVorn::restartButton);
    shareItem_ = makeButton("share.png", &WinnersVorn::share);
    // These three stand or fall together. The members are cleared because no menu will hold the
    // items, and later code takes a non-null pointer as a live button.
    if (!close || !restartItem_ || !shareItem_) {
        engine::log("Results screen buttons missing");
        restartItem_ = nullptr;
        shareItem_ = nullptr;
        return;
    }
    close->setPosition(engine::Point(window.width - 30 * s, window.height - 55 * s));
    restartItem_->setPosition(engine::Point(window.width - 35 * s, 95 * s));
    restartItem_->setVisible(!app().getRevengeRace());
    shareItem_->setPosition(engine::Point(window.width - 30 * s, window.height - 90 * s));
    shareItem_->setBounceWhenSelected(false);
    shareItem_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.25f), engine::ScaleTo::create(0.5f, 1))));
    addShopButton();
    const float topBar = window.height - 17 * app().getTabletRatio().y;
    addCashItem_ = makeButton("addmoney.png", &WinnersVorn::clickAddCash);
    addCoinsItem_ = makeButton("addmoney.png", &WinnersVorn::clickAddCoins);
    // The two add buttons are shown as a pair or not at all.
    if (addCashItem_ && addCoinsItem_) {
        addCashItem_->setPosition(engine::Point(window.width / 2 + 65 * s, topBar));
        addCoinsItem_->setPosition(engine::Point(70 * app().getTabletRatio().x + 65 * s, topBar));
    } else {
        addCashItem_ = addCoinsItem_ = nullptr;
    }
    std::vector<engine::MenuItem*> items{close, restartItem_, shopItem_, addCashItem_, addCoinsItem_, shareItem_};
    // The shop and add buttons may be null, so the gaps are taken out before the menu is made;
    // close, restart and share were tested above.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    mainMenu_ = MenuPlus::menuWithItems(items);
    if (mainMenu_) {
        mainMenu_->setPosition(engine::Point(0, 0));
        addChild(mainMenu_, kMainMenuDepth);
    }
}

void WinnersVorn::addDimLayer() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    // A 128 point square scaled by 20 covers 2560 points a side. It grows around its middle, which
    // is why the anchor is turned on and centred, and it stays fully transparent until a popup or
    // hint dims the screen.
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 128, 128);
    if (!dimLayer_) {
        return;
    }
    dimLayer_->setIgnoreAnchorPointForPosition(false);
    dimLayer_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    dimLayer_->setScale(20);
    dimLayer_->setPosition(engine::Point(window.width / 2, window.height / 2));
    dimLayer_->setOpacity(0);
    addChild(dimLayer_, kDimDepth);
}

void WinnersVorn::addFriendsButton() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    friendsButton_ = makeButton("friendsGame.png", &WinnersVorn::onFriends);
    MenuPlus* menu = friendsButton_ ? MenuPlus::menuWithItems({friendsButton_}) : nullptr;
    if (!menu) {
        friendsButton_ = nullptr;
        return;
    }
    // Parked 30 points times the tablet scale above the window's top edge, out of view until
    // showFriendButton slides it.
    friendsButton_->setPosition(engine::Point(window.width - 30 * app().getTabletRatio().x,
                                              window.height + 30 * app().getTabletScale()));
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, kFriendsMenuDepth);
}

void WinnersVorn::addShopButton() {
    const float s = app().getTabletScale();
    shopItem_ = makeButton("shop_button.png", &WinnersVorn::shopButton);
    if (!shopItem_) {
        return;
    }
    shopItem_->setPosition(engine::Point(engine::Director::shared()->getWinSize().width - 35 * s, 30 * s));
    shopBadge_ = engine::Sprite::createWithSpriteFrameName("badge.png");
    if (shopBadge_) {
        shopBadge_->setPosition(engine::Point(50 * s, 50 * s));
        shopBadge_->setScale(0.75f);
        // Hidden until showLevelUp reaches a level with new shop items; opening the shop through
        // pushShop or openShop hides it again.
        shopBadge_->setVisible(false);
        shopItem_->addChild(shopBadge_);
    }
}

void WinnersVorn::celebrate() {
    const std::vector<LivePlayer*>& racers = VornLiveManager::sharedManager()->getLivePlayers();
    // The first racer in the sorted list is the winner, so it is the winner's finish time that
    // counts here, together with the local player's place.
    if (racers.empty() || !racers[0] || !WinnersCelebration::isDue(place_, racers[0]->getFinishTime())) {
        return;
    }
    WinnersCelebration::addTo(this);
    celebrating_ = true;
}

// The whole reward is paid and saved at once, before any of it is shown, so leaving during the
// presentation doesn't lose it. The counters therefore work backwards from the new balance.
void WinnersVorn::payReward() {
    GameApplication& game = app();
    game.setCoins(game.getCoins() + reward_.coins);
    game.setCash(game.getCash() + reward_.bucks);
    // A revenge loss can't push the count below zero: 10 trophies with a reward of -25 end at 0.
    game.setRanking(std::max(0, game.getRanking() + reward_.trophies));
    CommonGameManager* facade = CommonGameManager::sharedManager();
    facade->reportScore(game.getRanking(), "VornRankings");
    engine::AudioEngine::shared()->playEffect("fanfare.wav");
    game.saveItemsToFile();
    facade->saveItemsToICloud();
}

// Two timelines have to agree: the delays given to showText for the icons, and the steps below
// that start the counters. A winner with a buck prize gets coins at 2.75 s, bucks at 3.75 s,
// trophies at 4.75 s and a level up at 5.75 s; changing a delay on one side means changing it on
// the other.
void WinnersVorn::schedulePresentation() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point ratio = app().getTabletRatio();
    const float t0 = place_ == 1 ? 1.5f : 0;
    const float y = 270 * ratio.y;
    // Tests the prize on offer, not what was won, so a loser in such a race still sees the bucks
    // icon, with +0 and no glow.
    const bool withBucks = cashForWin_ > 0;
    const float spread = (withBucks ? 150 : 75) * ratio.x;
    addSweep(t0 + 1);
    showText("vorncoin.png", reward_.coins, engine::Point(window.width / 2 - spread, y), t0 + 1.25f,
             reward_.coins != 0);
    if (withBucks) {
        showText("vorncash.png", reward_.bucks, engine::Point(window.width / 2, y), t0 + 2.25f, reward_.bucks != 0);
    }
    showText("trophy.png", reward_.trophies, engine::Point(window.width / 2 + spread, y),
             t0 + (withBucks ? 3.25f : 2.25f), reward_.trophies >= 0);

    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(t0 + 1.25f),
        engine::CallFunc::create([this] { updateCoins(reward_.coins); })};
    if (withBucks) {
        steps.push_back(engine::DelayTime::create(1));
        steps.push_back(engine::CallFunc::create([this] { updateCashHUD(); }));
    }
    steps.push_back(engine::DelayTime::create(1));
    steps.push_back(engine::CallFunc::create([this] { updateTrophys(reward_.trophies); }));
    // A level up takes the last step. Without one, the offers follow only in a race that had no
    // buck prize.
    if (levelUp_) {
        steps.push_back(engine::DelayTime::create(1));
        steps.push_back(engine::CallFunc::create([this] { showLevelUp(); }));
    } else if (!withBucks) {
        steps.push_back(engine::DelayTime::create(1));
        steps.push_back(engine::CallFunc::create([this] { showPromos(); }));
    }
    runAction(engine::Sequence::create(steps));
}

void WinnersVorn::addSweep(float delay) {
    engine::Sprite* sweep = engine::Sprite::createWithSpriteFrameName("lock-shadow.png");
    if (!sweep) {
        return;
    }
    // Anchored at its left end outside the window and stretched ten times in x alone, so the band
    // shoots in from the left.
    sweep->setAnchorPoint(engine::Point(0, 0.5f));
    sweep->setPosition(engine::Point(-200 * app().getTabletScale(), 270 * app().getTabletRatio().y));
    addChild(sweep, 1);
    sweep->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([] { engine::AudioEngine::shared()->playEffect("whip.wav"); }),
        engine::ScaleTo::create(1, 10, 1)));
}

// Runs once for each icon that appears and counts them: three with a buck prize, two without. The
// last one is the trophy icon, so the level bar starts to grow together with the trophy count,
// towards the progress of the ranking already paid.
void WinnersVorn::playSplat() {
    ++splatCount_;
    engine::AudioEngine::shared()->playEffect("trick.wav");
    const int lastIcon = cashForWin_ > 0 ? 3 : 2;
    if (splatCount_ == lastIcon && levelBar_) {
        levelBar_->runAction(engine::ScaleTo::create(1.5f, LiveTopBar::levelProgress(app().getRanking()), 1));
    }
}

// The number ends and the icon begins at the same point, because one is anchored on its right edge
// and the other on its left. Both wait unseen for the delay, and the zero-length fade then makes
// them appear at once.
void WinnersVorn::showText(const char* iconFrame, int value, engine::Point at, float delay, bool glow) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    // A negative value brings its own minus sign, so the plus is added from 0 upwards: +25, +0,
    // -25.
    engine::LabelBMFont* label = engine::LabelBMFont::create(value >= 0 ? "+" + NumberText::decimal(value) : NumberText::decimal(value), kFont);
    if (!icon || !label) {
        return;
    }
    const float s = app().getTabletScale();
    label->setAnchorPoint(engine::Point(1, 0.5f));
    label->setScale(1.25f);
    label->setPosition(at + engine::Point(-5 * s, -5 * s));
    label->setOpacity(0);
    addChild(label, 300);
    icon->setAnchorPoint(engine::Point(0, 0.5f));
    icon->setPosition(at);
    icon->setOpacity(0);
    addChild(icon, 200);
    icon->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([this] { playSplat(); }), engine::FadeIn::create(0)));
    // The glow is a child of the icon at depth -1, so it is drawn behind the icon.
    if (glow) {
        WinnersGlow::addTo(icon, -1, engine::Point(0, 10 * s), 0.7f, 0.25f, delay, 0.5f);
    }
    label->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0)));
}

// Repeats a tick method until that method stops the action by its tag. The first tick comes at
// once and the pause follows it. Stopping an earlier run with the same tag keeps two counters from
// moving one label.
void WinnersVorn::runCounter(int tag, void (WinnersVorn::*tick)()) {
    stopActionByTag(tag);
    engine::Action* counting = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this, tick] { (this->*tick)(); }), engine::DelayTime::create(kCountTick)));
    // The tick ends its own counter by looking for this tag, so without it the count would run
    // forever.
    counting->setTag(tag);
    runAction(counting);
}

void WinnersVorn::updateCoins(int amount) {
    if (coinLabel_) {
        coinLabel_->stopAllActions();
    }
    // The step keeps the count near twenty ticks: 200 coins go up by 10. Whole division makes it
    // longer for small sums, such as 50 coins in steps of 2, which take 25 ticks, and up to 20
    // coins the step is 1.
    coinStep_ = amount > 20 ? amount / 20 : 1;
    coinCounter_ = app().getCoins() - amount;
    runCounter(kCoinCountTag, &WinnersVorn::updateCoinCounter);
}

// The target is read from the application on each tick, so coins gained or spent meanwhile are
// taken into account. When a step reaches or passes the balance, the counter is set to the exact
// value and stops; no number above the balance is shown.
void WinnersVorn::updateCoinCounter() {
    coinCounter_ += coinStep_;
    if (coinCounter_ < app().getCoins()) {
        engine::AudioEngine::shared()->playEffect("snd-tap-button.wav", false, 0.75f, 0, 0.5f);
    } else {
        coinCounter_ = app().getCoins();
        stopActionByTag(kCoinCountTag);
    }
    if (coinLabel_) {
        coinLabel_->setString(GameNode::format_commas(coinCounter_));
    }
}

void WinnersVorn::updateTrophys(int amount) {
    if (trophyLabel_) {
        trophyLabel_->stopAllActions();
    }
    // After a loss the start lies above the ranking: with a reward of -25 and 75 trophies left it
    // is 100, so the first tick already ends the count and shows 75. Losses and zero rewards thus
    // jump straight to the result.
    trophyCounter_ = app().getRanking() - amount;
    runCounter(kTrophyCountTag, &WinnersVorn::updateTrophyCounter);
}

void WinnersVorn::updateTrophyCounter() {
    trophyCounter_ += 1;
    if (trophyCounter_ < app().getRanking()) {
        engine::AudioEngine::shared()->playEffect("snd-tap-button.wav", false, 0.75f, 0, 0.5f);
    } else {
        trophyCounter_ = app().getRanking();
        stopActionByTag(kTrophyCountTag);
    }
    if (trophyLabel_) {
        trophyLabel_->setString(GameNode::format_commas(trophyCounter_));
    }
}

// Takes the level from the paid ranking, then updates the label, shows the shop badge and medal
// popup where the level has them, and sends the number flying. The flight starts with or without a
// medal and passes over the popup.
void WinnersVorn::showLevelUp() {
    const int level = WinnersRewards::levelFor(app().getRanking());
    if (levelLabel_) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", GameApplication::getDisplayLevel(level));
        levelLabel_->setString(text);
    }
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    audio->playEffect("reward.wav");
    audio->playEffect("crowd.wav", false, 1, 0, 0.8f);
    app().setNewLevelUp(level);
    if (WinnersLevelUp::isShopBadgeLevel(level) && shopBadge_) {
        shopBadge_->setVisible(true);
    }
    if (WinnersLevelUp::hasMedal(level)) {
        if (dimLayer_) {
            dimLayer_->runAction(engine::FadeTo::create(0.2f, kDimOpacity));
        }
        WinnersLevelUp::showMedal(
            this, level, [this](engine::Ref* sender) { hideLevelUp(sender); },
            [this](engine::Ref* sender) { sharePopup(sender); });
    }
    // Without a level label in the top bar the number flies to the origin instead.
    const engine::Point target = levelLabel_ ? levelLabel_->getPosition() : engine::Point();
    WinnersLevelUp::flyLevel(this, level, target, [this] { updateLevelTxt(); });
}

void WinnersVorn::hideLevelUp(engine::Ref*) {
    if (dimLayer_) {
        // Stops the fade that showLevelUp started, which would otherwise go on darkening the
        // screen after the opacity is reset.
        dimLayer_->stopAllActions();
        dimLayer_->setOpacity(0);
    }
    WinnersLevelUp::hideMedal(this);
}

void WinnersVorn::updateLevelTxt() {
    if (levelLabel_) {
        levelLabel_->setString(levelText(app().getRanking()));
    }
}

// Runs on the first entry and again after a pushed screen is closed. pushOver dropped the
// application's pointer to this layer, so it is set again here each time, and the chat is rebuilt
// for lines that came in meanwhile.
void WinnersVorn::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    GameApplication& game = app();
    game.setPVornWinners(this);
    if (game.getRaceChatTexts()->empty()) {
        game.addRaceChatText(kWelcome, "Moderator", 100000, 2);
    }
    refreshChat();
    schedule([this](float) { watchChat(); }, "chatWatch", kChatWatchInterval);
    // Back from a screen pushed over this one, where the balances may have
    // changed (bought packs): show them as they are now.
    if (enteredBefore_) {
        refreshCoins();
    }
    enteredBefore_ = true;
}

void WinnersVorn::addChat() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app().getTabletScale();
    // The panel is half the window wide and five windows high, folded away just left of the
    // screen. In a 480 by 320 window it is 240 by 1600 at (-240, -1280), so its top edge meets the
    // window's top and the rest hangs below for dragging.
    DragLayer* panel = DragLayer::layerWithColor(engine::Color4B(0, 0, 0, 200), window.width / 2, 5 * window.height);
    if (panel) {
        panel->setAnchorPoint(engine::Point(0, 0));
        panel->setPosition(engine::Point(-window.width / 2, -4 * window.height));
        addChild(panel, kChatPanelDepth);
        chatPanel_ = panel;
    }
    chatButton_ = makeButton("chatbutton.png", &WinnersVorn::onChat);
    chatTab_ = makeButton("chatexpand.png", &WinnersVorn::chatExpand);
    if (chatButton_ && chatTab_) {
        chatButton_->setPosition(engine::Point(-25 * s, window.height - 25 * s));
        chatTab_->setAnchorPoint(engine::Point(0, 0.5f));
        chatTab_->setPosition(engine::Point(0, window.height / 2));
        if (MenuPlus* menu = MenuPlus::menuWithItems({chatButton_, chatTab_})) {
            menu->setPosition(engine::Point(0, 0));
            addChild(menu, kChatMenuDepth);
            chatMenu_ = menu;
        }
    }
    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("badgechat.png")) {
        badge->setPosition(engine::Point(10 * s, window.height / 2 + 21 * s));
        badge->setVisible(false);
        addChild(badge, kChatBadgeDepth);
        chatBadge_ = badge;
    }
}

// Polls instead of being told about new lines. The count alone would miss a list that dropped an
// old line as a new one came in, so the newest text is compared as well.
void WinnersVorn::watchChat() {
    const std::vector<std::string>& texts = *app().getRaceChatTexts();
    const std::string newest = texts.empty() ? "" : texts.back();
    if (texts.size() != chatLinesShown_ || newest != chatNewestShown_) {
        refreshChat();
    }
}

void WinnersVorn::refreshChat() {
    if (!chatPanel_) {
        return;
    }
    // The rows are rebuilt from scratch, so the row buttons and their stored indexes match the
    // lists again.
    chatPanel_->removeAllChildren(true);
    const std::vector<std::string>& texts = *app().getRaceChatTexts();
    chatLinesShown_ = texts.size();
    chatNewestShown_ = texts.empty() ? "" : texts.back();
    // The badge needs a second line, as the welcome message alone is no news. It also stays off
    // while the panel is open at x = 0, and when the newest line only says that someone left.
    if (texts.size() >= 2 && chatPanel_->getPosition().x < 0 && chatNewestShown_ != kLeftRoom && chatBadge_) {
        chatBadge_->setVisible(true);
    }
    float offset = 0;
    // Goes from the newest line to the oldest, so the newest stands at the top of the panel.
    // offset is the height used so far and is shared by the calls.
    for (int i = static_cast<int>(texts.size()) - 1; i >= 0; --i) {
        addChatLine(i, offset);
    }
}

void WinnersVorn::addChatLine(int index, float& offset) {
    GameApplication& game = app();
    const std::vector<std::string>& names = *game.getRaceChatNames();
    const std::vector<std::string>& texts = *game.getRaceChatTexts();
    // Names and texts are two separate lists, so the index is checked against both.
    if (static_cast<size_t>(index) >= names.size() || static_cast<size_t>(index) >= texts.size()) {
        return;
    }
    const std::string sender = names[index];
    // Returning before offset changes leaves no gap where the ignored line would stand.
    if (game.shouldIgnore(sender)) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app().getTabletScale();
    const float top = 5 * window.height - offset;
    const bool ownOrModerator = sender == "Moderator" || sender == game.getMyFacebookName();
    // The lambda keeps its own copy of the sender next to the index. The lists can change before
    // the button is pressed, and the copy lets chatLineStillAt notice that.
    SoundMenuItem* challengeItem = SoundMenuItem::itemFromSpriteFrameWithInt(
        "revenge.png", [this, index, sender](engine::Ref* button) { onChallenge(index, sender, button); }, index);
    SoundMenuItem* reportItem = SoundMenuItem::itemFromSpriteFrameWithInt(
        "report.png", [this, index, sender](engine::Ref*) { onReport(index, sender); }, index);
    if (challengeItem && reportItem) {
        const float half = (challengeItem->getContentSize().width + 4 * s) / 2;
        challengeItem->setPosition(engine::Point(-half, 0));
        reportItem->setPosition(engine::Point(half, 0));
        challengeItem->setVisible(!ownOrModerator);
        reportItem->setVisible(!ownOrModerator);
        if (MenuPlus* menu = MenuPlus::menuWithItems({challengeItem, reportItem})) {
            menu->setPosition(engine::Point(window.width / 2 - 45 * s, top - 75 * s));
            chatPanel_->addChild(menu, 10);
        }
    }
    ChatRowArt::addDividerAndHead(*chatPanel_, game.getSkinForChat(index, true), top, s);
    ChatRowArt::addLevelBadge(*chatPanel_, game.getLevelForChat(index, true), top, s);
    char line[kChatLineSize];
    // A long message is cut to the buffer's size; the cleaning comes after the cut, so it works on
    // the text that is really shown.
    std::snprintf(line, sizeof line, "          %s\n\n%s ", sender.c_str(), texts[index].c_str());
    ChatRowArt::addText(*chatPanel_, StoreText::cleanForXml(line), top, s, offset);
}

void WinnersVorn::cleanUpChat() {
    unschedule("chatWatch");
    if (chatPanel_) {
        chatPanel_->removeFromParentAndCleanup(true);
        // Chat handlers test this pointer, so clearing it turns refreshChat and chatExpand into
        // no-ops while the layer is on its way out.
        chatPanel_ = nullptr;
    }
}

// One button both opens and folds the panel, depending on where the panel stands now. While it is
// open the main menu is disabled, and folding enables it again. Any x other than 0 counts as
// folded, so a press in the middle of a slide opens the panel.
void WinnersVorn::chatExpand(engine::Ref*) {
    if (!chatPanel_ || !chatButton_ || !chatTab_) {
        return;
    }
    if (chatBadge_) {
        chatBadge_->setVisible(false);
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app().getTabletScale();
    const bool folded = chatPanel_->getPosition().x != 0;
    if (mainMenu_) {
        mainMenu_->setEnabled(!folded);
    }
    const float duration = 0.25f;
    chatPanel_->runAction(engine::MoveTo::create(
        duration, folded ? engine::Point(0, -4 * window.height) : engine::Point(-window.width / 2, -4 * window.height)));
    chatButton_->runAction(engine::MoveTo::create(
        duration, engine::Point((folded ? 25 : -25) * s, window.height - 30 * s)));
    chatTab_->runAction(engine::MoveTo::create(
        duration, engine::Point(folded ? window.width / 2 : 0, window.height / 2)));
}

void WinnersVorn::onChat(engine::Ref*) {
    app().setSendChatToWorld(false);
    // A bot game gets a notice instead of the text window.
    if (VornLiveManager::sharedManager()->isBotGame()) {
        engine::messageBox("Chat not currently available, try again later.", "Chat Not Available");
        return;
    }
    CommonGameManager::sharedManager()->showEnterTextWindow();
}

// Greys out the chat button for kChatResendDelay, which limits how quickly messages can follow one
// another; enableChat undoes both changes.
void WinnersVorn::chatMessageSent() {
    if (!chatButton_) {
        return;
    }
    chatButton_->setEnabled(false);
    chatButton_->setColor(engine::Color3B(100, 100, 100));
    runAction(engine::Sequence::create(engine::DelayTime::create(kChatResendDelay),
                                       engine::CallFunc::create([this] { enableChat(); })));
}

void WinnersVorn::enableChat() {
    if (chatButton_) {
        chatButton_->setEnabled(true);
        chatButton_->setColor(engine::Color3B(255, 255, 255));
    }
}

bool WinnersVorn::chatLineStillAt(int index, const std::string& sender) const {
    const std::vector<std::string>& names = *app().getRaceChatNames();
    return index >= 0 && static_cast<size_t>(index) < names.size() && names[index] == sender;
}

// The checks go from the reporter to the target: a nickname is needed, the line must be unchanged,
// and the sender must not be ignored already. The native report opens when all three pass.
void WinnersVorn::onReport(int index, const std::string& sender) {
    GameApplication& game = app();
    if (game.getMyFacebookName().empty()) {
        engine::messageBox("You need nick name first. Press the play button to pick a nick name.", "You need a name");
        return;
    }
    if (!chatLineStillAt(index, sender)) {
        engine::log("Report ignored: chat line %d changed", index);
        return;
    }
    if (game.shouldIgnore(sender)) {
        engine::messageBox("This person has already been reported.", "Already Reported");
        return;
    }
    CommonGameManager::sharedManager()->showNativeReport(sender);
}

void WinnersVorn::onChallenge(int index, const std::string& sender, engine::Ref* button) {
    // The press that brings up the tip does nothing more; the player has to press again to send
    // the challenge.
    if (StakesTip::showOnce(app(), StakesTip::kChallengeText, StakesTip::kChallengeTitle)) {
        return;
    }
    if (!chatLineStillAt(index, sender)) {
        engine::log("Challenge ignored: chat line %d changed", index);
        return;
    }
    // Comes after the checks, so the button stays when the line has changed.
    ChallengeButton::blinkAway(dynamic_cast<engine::Node*>(button));
    challenge(sender);
}

void WinnersVorn::challenge(const std::string& nickname) {
    // Compares with the last player who turned an invitation down, so earlier refusals don't block
    // a new one.
    if (nickname == app().getLastNameRejectedBy()) {
        engine::messageBox("Please don't spam players if they don't want to play you. ", "No Spamming");
        return;
    }
    VornLiveManager::sharedManager()->sendInviteRevenge(nickname);
}

void WinnersVorn::refreshCoins() {
    if (coinLabel_) {
        coinLabel_->setString(GameNode::format_commas(app().getCoins()));
    }
    updateCashHUD();
}

void WinnersVorn::updateCashHUD() {
    if (cashLabel_) {
        cashLabel_->setString(GameNode::format_commas(app().getCash()));
    }
}

void WinnersVorn::unregister() {
    GameApplication* game = GameApplication::sharedApplication();
    // Clears the pointer only when it is this layer's. Another results screen may have registered
    // by the time this one is destroyed, and its pointer must survive.
    if (game && game->getPVornWinners() == this) {
        game->setPVornWinners(nullptr);
    }
}

void WinnersVorn::changeMusic() {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic("vorn-title.mp3", true);
}

// A due prompt uses up the press and the screen stays. Otherwise the farewell message goes out
// before the channel is left, and the layer unregisters and takes down its chat before the menu
// scene replaces it.
void WinnersVorn::backCallback(engine::Ref*) {
    if (checkRateGameFacebookLike()) {
        return;
    }
    VornLiveManager* live = VornLiveManager::sharedManager();
    live->sendChatMessage(kLeftRoom, true);
    live->clearLivePlayers();
    changeMusic();
    unregister();
    live->leaveGameChannel();
    cleanUpChat();
    engine::Director* director = engine::Director::shared();
    if (engine::Scene* menu = VornMenu::scene()) {
        director->replaceScene(engine::TransitionFade::create(kLeaveFade, menu, engine::Color3B::black()));
    }
    director->resume();
}

void WinnersVorn::restartButton(engine::Ref*) {
    app().setRaceCost(0);
    if (checkRateGameFacebookLike()) {
        return;
    }
    // A private game restarts without leaving its channel, while the public path through
    // finishplay leaves it.
    if (VornLiveManager::sharedManager()->getPrivateGame()) {
        leaveToLobby(LobbyModePrivateRestart, false);
        return;
    }
    finishplay();
}

void WinnersVorn::finishplay() {
    leaveToLobby(LobbyModePublic, true);
    // The layer can still be there for a moment after the scene is replaced; with the menu off, a
    // second press can't leave twice.
    if (mainMenu_) {
        mainMenu_->setEnabled(false);
    }
}

// Shared exit for both kinds of restart. The farewell has to be sent while the channel is still
// joined, and leaveChannel decides whether it is left afterwards.
void WinnersVorn::leaveToLobby(int mode, bool leaveChannel) {
    VornLiveManager* live = VornLiveManager::sharedManager();
    live->sendChatMessage(kLeftRoom, true);
    changeMusic();
    live->clearLivePlayers();
    unregister();
    if (leaveChannel) {
        live->leaveGameChannel();
    }
    cleanUpChat();
    engine::Director* director = engine::Director::shared();
    if (engine::Scene* lobby = LoadingLive::scene(mode)) {
        director->replaceScene(lobby);
    }
    director->resume();
}

std::string WinnersVorn::rowName(int row) const {
    // Rows count from 1, so row 1 reads slot 0. Zero, which revenge() passes for an unknown
    // sender, gives an empty name.
    if (row < 1 || row > kPodiumRows) {
        return "";
    }
    return rowNames_[row - 1];
}

engine::Sprite* WinnersVorn::podiumRow(int row) const {
    if (row < 1 || row > kPodiumRows) {
        return nullptr;
    }
    return podiumRows_[row - 1];
}

SoundMenuItem* WinnersVorn::revengeButton(int row) const {
    if (row < 1 || row > kPodiumRows) {
        return nullptr;
    }
    return revengeButtons_[row - 1];
}

void WinnersVorn::revenge(engine::Ref* sender) {
    engine::Node* pressed = dynamic_cast<engine::Node*>(sender);
    const int row = pressed ? pressed->getUserData() : 0;
    const std::string nickname = rowName(row);
    // Covers the local player's row, an unfilled row and a sender that is no node, since all of
    // them end in an empty name.
    if (nickname.empty()) {
        engine::log("Rematch ignored: no racer on row %d", row);
        return;
    }
    if (StakesTip::showOnce(app(), "In a Revenge Race you can LOSE 25 trophies or WIN 50! ", "Revenge Tip")) {
        return;
    }
    ChallengeButton::blinkAway(pressed);
    challenge(nickname);
}

// A revenge race is told by names and any other race by place. In the revenge case an empty beaten
// name means a loss, so the caller must leave it empty when nobody finished behind the player.
std::string WinnersVorn::shareText(bool revenge, int place, const std::string& beaten, const std::string& winner) {
    char text[kShareTextSize];
    if (revenge) {
        if (!beaten.empty()) {
            std::snprintf(text, sizeof text, "Woohoo I just beat %s in #VornRace !", beaten.c_str());
        } else {
            std::snprintf(text, sizeof text, "Oh no! %s just beat me in #VornRace !", winner.c_str());
        }
        return text;
    }
    switch (place) {
    case 1:
        // Places outside 1 to 3 get the last-place text.
        return "Woohoo! I just got 1st place in #VornRace !";
    case 2:
        return "I just got 2nd place in #VornRace !";
    case 3:
        return "I just got 3rd place in #VornRace !";
    default:
        return "Oh no! I just got last place in #VornRace !";
    }
}

bool WinnersVorn::takeSnapshot() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    // The shot shows the podium without the buttons over it.
    for (engine::Node* menu : {static_cast<engine::Node*>(chatMenu_), static_cast<engine::Node*>(mainMenu_)}) {
        if (menu) {
            menu->setVisible(false);
        }
    }
    snapshot_ = engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    // Stops at the first failure: without a texture nothing is rendered, and without a rendering
    // nothing is saved.
    const bool saved = snapshot_ && snapshot_->renderNode() && snapshot_->saveToFile(kSnapshotName);
    // Runs whether or not the picture was saved, so a failed shot doesn't leave the screen without
    // menus.
    for (engine::Node* menu : {static_cast<engine::Node*>(chatMenu_), static_cast<engine::Node*>(mainMenu_)}) {
        if (menu) {
            menu->setVisible(true);
        }
    }
    return saved;
}

void WinnersVorn::share(engine::Ref*) {
    // The share hint is taken away first so that it isn't in the picture.
    hideTutorial(nullptr);
    takeSnapshot();
    // Other players' names come from the network: only valid UTF-8 reaches the host.
    const std::string text = StoreText::cleanForXml(
        shareText(app().getRevengeRace(), place_, beatenName_, winnerName_) + " " + StorePage::address());
    // The share is credited after a fixed delay, not on an answer from the share dialog. The timer
    // is started before the dialog is opened.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShareDelay),
                                       engine::CallFunc::create([this] { userDidShare(); })));
    CommonGameManager::sharedManager()->shareActivity(text);
}

void WinnersVorn::userDidShare() { app().didShareRace(); }

void WinnersVorn::sharePopup(engine::Ref*) {
    takeSnapshot();
    CommonGameManager::sharedManager()->shareActivity(std::string(kMedalShare) + StorePage::address());
}

// With no screen to show it changes nothing and returns false, so a caller may pass a failed scene
// straight in. Otherwise the layer gives up its registration while it is covered and takes it back
// in onEnterTransitionDidFinish.
bool WinnersVorn::pushOver(engine::Scene* screen, bool throughWhite) {
    if (!screen) {
        return false;
    }
    unregister();
    engine::Director* director = engine::Director::shared();
    if (throughWhite) {
        director->pushScene(engine::TransitionFade::create(kLeaveFade, screen, engine::Color3B::white()));
    } else {
        director->pushScene(screen);
    }
    return true;
}

void WinnersVorn::shopButton(engine::Ref*) {
    if (isShopHintArmed()) {
        // The scene is made before the hint is dismissed, so the hint stays when there is no shop.
        // This path goes ahead of the rate and like-us prompts, which would otherwise swallow the
        // press that the hint asks for.
        engine::Scene* shop = MainMenuLinks::shopScene();
        if (!shop) {
            return;
        }
        hints_.dismiss(dimLayer_);
        app().setShowShopTutorial(true);
        shopVisited_ = true;
        pushOver(shop, false);
        return;
    }
    if (checkRateGameFacebookLike()) {
        return;
    }
    if (engine::Scene* shop = MainMenuLinks::shopScene()) {
        pushShop(shop);
    }
}

void WinnersVorn::pushShop(engine::Scene* shop) {
    if (shopBadge_) {
        shopBadge_->setVisible(false);
    }
    // The title music starts on the first visit and isn't restarted on later ones.
    if (!shopVisited_) {
        changeMusic();
    }
    shopVisited_ = true;
    pushOver(shop, false);
}

// Tells the caller whether the shop was really pushed. The two add buttons set their menu flag
// after a true result, so a failed push leaves no request waiting for a later visit.
bool WinnersVorn::openShop() {
    engine::Scene* shop = MainMenuLinks::shopScene();
    if (!shop) {
        return false;
    }
    if (shopBadge_) {
        shopBadge_->setVisible(false);
    }
    return pushOver(shop, false);
}

void WinnersVorn::clickAddCash(engine::Ref*) {
    if (openShop()) {
        app().setShowCashMenu(true);
    }
}

void WinnersVorn::clickAddCoins(engine::Ref*) {
    if (openShop()) {
        app().setShowCoinMenu(true);
    }
}

void WinnersVorn::onFriends(engine::Ref*) { pushOver(MainMenuLinks::friendsScene(), true); }

void WinnersVorn::showFriendButton() {
    if (!friendsButton_) {
        return;
    }
    FriendButtonSlide::run(*friendsButton_, kFriendButtonSlideTag, app().getTabletRatio().x, app().getTabletScale());
}


// Builds the hint during setup, but showPromos brings it up later. The shop hint and the share
// hint reuse the normal button handlers.
void WinnersVorn::addHints() {
    const WinnersHints::Hint hint = WinnersHints::hintFor(app().getPlays(), app().getShareBonuses(), place_);
    WinnersHints::Buttons buttons{[this](engine::Ref* sender) { shopButton(sender); },
                                  [this](engine::Ref* sender) { share(sender); },
                                  [this](engine::Ref* sender) { hideTutorial(sender); }};
    if (hints_.build(this, hint, std::move(buttons)) && isShareHintArmed() && shareItem_) {
        // The hint's own share button pulses in its place.
        shareItem_->stopAllActions();
        shareItem_->setScale(1);
    }
}

// Carries out the single offer that WinnersPromotions picked. The stage is set before the offer is
// shown, and the save at the end makes it last.
void WinnersVorn::showPromos() {
    GameApplication& game = app();
    const WinnersPromotions::Choice choice =
        WinnersPromotions::choose(WinnersPromotions::stateOf(game, isShopHintArmed(), isShareHintArmed()));
    if (choice.userGroup >= 0) {
        game.setUserGroup(choice.userGroup);
    }
    CommonGameManager* facade = CommonGameManager::sharedManager();
    switch (choice.kind) {
    case WinnersPromotions::Kind::ShopHint:
        hints_.show(dimLayer_);
        break;
    case WinnersPromotions::Kind::ShareHint:
        // Recorded and saved when the hint is shown, not when the player shares.
        game.setShareBonuses(WinnersHints::kShareBonusOffered);
        game.saveItemsToFile();
        hints_.show(dimLayer_);
        break;
    case WinnersPromotions::Kind::HardSell:
        showHardSell(choice.deal, choice.price);
        break;
    case WinnersPromotions::Kind::VideoAd:
        facade->playAd();
        if (choice.removeAdsDeal) {
            // The deal popup waits a second after the ad is requested.
            runAction(engine::Sequence::create(engine::DelayTime::create(1),
                                               engine::CallFunc::create([this] { showRemoveAdsMessage(); })));
        }
        break;
    case WinnersPromotions::Kind::Interstitial:
        facade->showAppoday(false);
        break;
    case WinnersPromotions::Kind::None:
        break;
    }
    // Each stage is reached once, even when the app is closed right after.
    if (choice.userGroup >= 0) {
        game.saveItemsToFile();
    }
}

bool WinnersVorn::checkRateGameFacebookLike() {
    const WinnersRatePrompt::Prompt prompt = WinnersRatePrompt::show(app(), likeUsShown_);
    if (prompt == WinnersRatePrompt::Prompt::LikeUs) {
        likeUsShown_ = true;
        // Keeps the balances up to date once a second from here on. The like-us step is marked as
        // done when shown, so this repeating action isn't started twice.
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(1), engine::CallFunc::create([this] { refreshCoins(); }))));
    }
    return prompt != WinnersRatePrompt::Prompt::None;
}

void WinnersVorn::hideTutorial(engine::Ref*) {
    // share() also calls this, so it leaves an armed shop hint alone.
    if (isShareHintArmed()) {
        hints_.dismiss(dimLayer_);
    }
}

void WinnersVorn::showHardSell(int deal, int price) {
    // Removes a popup that may still be up, so two can't overlap.
    WinnersHardSell::hide(this);
    if (!WinnersHardSell::show(
            this, deal, price, app(), [this](engine::Ref* sender) { hardSellConfirmed(sender); },
            [this](engine::Ref* sender) { hideSellMessage(sender); })) {
        engine::log("Results: no popup for deal %d", deal);
        return;
    }
    // Locks the menu only once the popup exists; its buttons are what unlock the menu again, so
    // locking after a failed show would leave the player stuck.
    lockAllControls();
}

void WinnersVorn::showRemoveAdsMessage() { showHardSell(WinnersPromotions::kRemoveAdsDeal, 0); }

void WinnersVorn::hideSellMessage(engine::Ref*) {
    WinnersHardSell::hide(this);
    unlockAllControls();
}

void WinnersVorn::hardSellConfirmed(engine::Ref* sender) {
    const engine::Node* pressed = dynamic_cast<engine::Node*>(sender);
    // The deal number travels in the button's user data, and a sender that is no node counts as 0.
    const int deal = pressed ? pressed->getUserData() : 0;
    if (!WinnersHardSell::isDeal(deal)) {
        engine::log("Results: deal %d ignored", deal);
        return;
    }
    // Without a shop the popup stays; its no button still closes it.
    engine::Scene* shop = MainMenuLinks::shopScene();
    if (!shop) {
        return;
    }
    app().setShopHardSell(deal);
    // Closing the popup also unlocks the main menu, so it works again when the player returns from
    // the shop.
    hideSellMessage(sender);
    pushShop(shop);
}

void WinnersVorn::lockAllControls() {
    if (mainMenu_) {
        mainMenu_->setDisabled(true);
    }
}

void WinnersVorn::unlockAllControls() {
    if (mainMenu_) {
        mainMenu_->setDisabled(false);
    }
}
