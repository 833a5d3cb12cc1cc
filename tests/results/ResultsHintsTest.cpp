/*
 * Checks what the results screen puts in front of the player once its presentation is over: the
 * shop and share hints, the deal popup, ads, and the like and rate steps that take a press of a
 * leave button. The fixture sets race count, place, ranking and stock through the app object,
 * opens the screen, and then moves time by hand, so what a test sees depends on how many seconds
 * it has stepped. Host requests are recorded as strings and counted. State that should survive a
 * restart is checked by overwriting it in memory and loading it back from file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersHardSell.h"
#include "Classes/live/WinnersHints.h"
#include "Classes/live/WinnersPromotions.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MainRoadAutopilot.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/race/GameNode.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "host/HostPlatform.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/LayoutAtDesignSize.h"

namespace {

// Also records the host's rate prompt and the addresses it is asked to open.
class HintsHost : public ResultsHost {
public:
    void showMessageBoxRateGame(bool) override { calls.push_back("rateGame"); }
    void openURL(const std::string& address) override { calls.push_back("openURL(" + address + ")"); }
    // Compares the whole recorded string, argument included, so "openURL(VideoAd)" is counted
    // apart from any other address. A call that was not made gives 0.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& made : calls) {
            n += made == call ? 1 : 0;
        }
        return n;
    }
};

// Past the whole presentation of a place-2 or place-1 row with no Bucks
// reward and no level-up.
constexpr float kPresentationOver = 6;

// The defaults keep deals and level-ups out of the way: a stock of 5 for both items, no Bucks
// reward, and a ranking of 150 that stays below 200 after a place-2 (+15) or place-1 (+25) result.
// A test that wants a deal or a level-up changes just that value before opening the screen.
class ResultsHints : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        // The recording host gets the shared callbacks first and is then made the platform, so
        // requests from the screen land in its list of calls.
        host.setCallbacks(GameHostCallbacks::shared());
        host::HostPlatform::install(&host);
        app().setCashForWin(0);
        app().setRanking(150);
        app().setStingers(5);
        app().setSupers(5);
        app().setSessionPlays(1);
        // The ad cases below use 30 or more plays, above this minimum of 20.
        app().setMinPlaysForAd(20);
    }

    // Race count and room have to be in place before the screen opens, because the hint is armed
    // at opening. The screen comes back at the start of its presentation and can be null, so
    // callers assert on it first.
    WinnersVorn* results(int plays, int place) {
        live().setMyChannel(kChannel);
        app().setPlays(plays);
        roomWithMyPlace(place);
        return showResults();
    }

    // Steps the rig without looking at the screen, so a null from results() still reaches the
    // caller's assertion.
    WinnersVorn* presented(int plays, int place) {
        WinnersVorn* screen = results(plays, place);
        rig->stepSeconds(kPresentationOver);
        return screen;
    }

    // An empty scene is enough to stand for the shop: the tests look at the scene stack and at
    // what the results screen leaves behind, not at the shop itself.
    void installShop() {
        MainMenuLinks::setShopScene([] { return engine::Scene::create(); });
    }

    // The menu is tested for null first, which lets this be called on a screen that has no hint.
    // Menu, arrow and label must all be visible, so a half-shown hint counts as not shown.
    static bool hintShown(const WinnersHints& hints) {
        return hints.menu() && hints.menu()->isVisible() && hints.arrow()->isVisible() && hints.label()->isVisible();
    }

    // Items are found by their order in the hint's menu: index 0 is the shop button in the shop
    // hint and No in the share hint, where Yes is index 1. An index past the end, or a child that
    // is no menu item, gives null. The menu itself must exist.
    static engine::MenuItem* hintItem(const WinnersHints& hints, size_t index) {
        const auto& items = hints.menu()->getChildren();
        return index < items.size() ? dynamic_cast<engine::MenuItem*>(items[index]) : nullptr;
    }

    // Null means that no deal is open; the tests use this both for "not yet shown" and for "closed
    // again".
    engine::Node* dealPopup(WinnersVorn* screen) const { return screen->getChildByTag(WinnersHardSell::kTag); }

    // The deal popup's text (its labels at the text depth; captions are not).
    static std::string dealText(engine::Node* popup) {
        // The depth tells the offer text from the button captions, which are labels too. The first
        // label at that depth wins, and a popup without one gives an empty string.
        for (engine::Node* child : popup->getChildren()) {
            auto* label = dynamic_cast<engine::LabelBMFont*>(child);
            if (label && label->getZOrder() == WinnersHardSell::kTextDepth) {
                return label->getString();
            }
        }
        return "";
    }

    // Moves time on by a second before looking, so that the scene change can finish. Call it last
    // on a screen, or allow for that second.
    bool leftForTheMenu() {
        rig->stepSeconds(1);
        return !testing_support::EngineTestRig::findAll<VornMenu>(rig->runningScene()).empty();
    }

    // The platform is given this object's address, so it has to stay a member of the fixture and
    // not become a local of SetUp.
    HintsHost host;
};

// The hints placed at each layout design size.
using ResultsHintsLayout = testing_support::LayoutAtDesignSize<ResultsHints>;

// Arming and showing are checked apart: a hint is armed as soon as the screen opens but stays
// hidden until the presentation ends, and a Bucks reward or level-up keeps an armed hint hidden.
// In the level-up case a second place adds 15 to the ranking, so 190 becomes 205 and crosses 200,
// while 150 only reaches 165.
TEST_F(ResultsHints, EachHintShowsOnlyAtTheEndOfAPresentationWithoutBucksOrLevelUp) {
    const struct {
        const char* what;
        int plays, shareBonuses, place, cashForWin, ranking;
        bool armed, shown;
    } cases[] = {
        {"first race", 1, 0, 2, 0, 150, true, true},
        {"first race with a Bucks reward", 1, 0, 1, 5, 150, true, false},
        {"first race with a level-up", 1, 0, 2, 0, 190, true, false},
        {"second race", 2, 0, 2, 0, 150, false, false},
        {"share: tenth race won", 10, 0, 1, 0, 150, true, true},
        {"share: ninth race won", 9, 0, 1, 0, 150, false, false},
        {"share: tenth race second", 10, 0, 2, 0, 150, false, false},
        {"share: bonus armed before", 10, 1, 1, 0, 150, false, false},
        {"share: bonus paid before", 40, 2, 1, 0, 150, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the live players of the previous case are removed before
        // results() sets up the room again.
        live().clearLivePlayers();
        app().setShareBonuses(c.shareBonuses);
        app().setCashForWin(c.cashForWin);
        app().setRanking(c.ranking);
        WinnersVorn* screen = results(c.plays, c.place);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->hints().armed() != WinnersHints::Hint::None, c.armed);
        EXPECT_FALSE(hintShown(screen->hints()));
        rig->stepSeconds(kPresentationOver);
        EXPECT_EQ(hintShown(screen->hints()), c.shown);
        EXPECT_EQ(screen->dimLayer()->getOpacity(), c.shown ? WinnersHints::kDimOpacity : 0);
        // An empty scene takes the place of the results screen, so the next case opens a new one.
        rig->show(engine::Scene::create());
    }
}

TEST_P(ResultsHintsLayout, ShopHintPointsDownAtTheShopAndIsDisarmedByIt) {
    // Has to come before the press: the shop button can only put a second scene on the stack if
    // there is a shop scene to make.
    installShop();
    WinnersVorn* screen = presented(1, 2);
    ASSERT_NE(screen, nullptr);
    const WinnersHints& hints = screen->hints();
    ASSERT_TRUE(hintShown(hints));
    EXPECT_EQ(hints.label()->getString(), WinnersHints::kShopText);
    EXPECT_FLOAT_EQ(hints.label()->getScale(), 1.5f);
    expectNear(hints.label()->getPosition(), engine::Point(W() / 2, H() / 2), "label");
    // The arrow bobs below its place above the shop button, never sideways.
    for (int i = 0; i < 8; ++i) {
        // Eight samples 0.13 s apart cover a little over a second of the bobbing. The height must
        // stay between 80 and 100 times TS, with 0.01 of slack for float rounding.
        rig->stepSeconds(0.13f);
        EXPECT_FLOAT_EQ(hints.arrow()->getPosition().x, W() - 35 * TS());
        EXPECT_LE(hints.arrow()->getPosition().y, 100 * TS() + 0.01f);
        EXPECT_GE(hints.arrow()->getPosition().y, 80 * TS() - 0.01f);
    }
    engine::MenuItem* shop = hintItem(hints, 0);
    ASSERT_NE(shop, nullptr);
    expectNear(shop->getPosition(), engine::Point(W() - 35 * TS(), 30 * TS()), "shop");
    shop->activate();
    EXPECT_TRUE(app().getShowShopTutorial());
    EXPECT_EQ(hints.armed(), WinnersHints::Hint::None);
    EXPECT_FALSE(hints.menu()->isVisible() || hints.arrow()->isVisible() || hints.label()->isVisible());
    // Hiding the arrow is not enough, its bobbing has to be stopped as well.
    EXPECT_EQ(hints.arrow()->numberOfRunningActions(), 0u);
    EXPECT_EQ(screen->dimLayer()->getOpacity(), 0);
    // The shop is pushed over the results scene, which stays on the stack, yet the app no longer
    // points to the results screen.
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 2u);
    EXPECT_EQ(app().getPVornWinners(), nullptr);
}

TEST_P(ResultsHintsLayout, ShareHintArmsTheBonusWhenShownAndNoDisarmsIt) {
    WinnersVorn* screen = results(12, 1);
    ASSERT_NE(screen, nullptr);
    const WinnersHints& hints = screen->hints();
    ASSERT_EQ(hints.armed(), WinnersHints::Hint::Share);
    // Arming the hint must not use up the offer. The stored value changes only when the hint is
    // shown, so a player who leaves during the presentation has not spent it.
    EXPECT_EQ(app().getShareBonuses(), 0);
    rig->stepSeconds(kPresentationOver);
    ASSERT_TRUE(hintShown(hints));
    EXPECT_EQ(hints.label()->getString(), WinnersHints::kShareText);
    EXPECT_FLOAT_EQ(hints.arrow()->getRotation(), -90);
    EXPECT_FLOAT_EQ(hints.arrow()->getPosition().y, H() - 90 * TS());
    // The arrow is turned by -90 degrees here, so it bobs along x and not along y. That is why y
    // can be checked once above, while x is checked as a range from 100 to 80 times TS left of the
    // right edge.
    for (int i = 0; i < 8; ++i) {
        rig->stepSeconds(0.13f);
        EXPECT_LE(hints.arrow()->getPosition().x, W() - 80 * TS() + 0.01f) << "bobs left of its place";
        EXPECT_GE(hints.arrow()->getPosition().x, W() - 100 * TS() - 0.01f);
    }
    EXPECT_EQ(app().getShareBonuses(), WinnersHints::kShareBonusOffered);
    // Zeroing the value in memory first proves that the load brings it back, and so that showing
    // the hint saved it.
    app().setShareBonuses(0);
    app().loadItemsFromFile();
    EXPECT_EQ(app().getShareBonuses(), WinnersHints::kShareBonusOffered);

    engine::MenuItem* no = hintItem(hints, 0);
    ASSERT_NE(no, nullptr);
    no->activate();
    EXPECT_EQ(hints.armed(), WinnersHints::Hint::None);
    EXPECT_FALSE(hints.menu()->isVisible() || hints.arrow()->isVisible() || hints.label()->isVisible());
    EXPECT_EQ(screen->dimLayer()->getOpacity(), 0);
    // Used once, it does not come back with a later promotion.
    screen->showPromos();
    EXPECT_FALSE(hintShown(hints));
}

TEST_F(ResultsHints, SharingFromTheHintPaysTheTenBucksOnce) {
    WinnersVorn* screen = presented(12, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(hintShown(screen->hints()));
    const int cash = app().getCash();
    engine::MenuItem* yes = hintItem(screen->hints(), 1);
    ASSERT_NE(yes, nullptr);
    yes->activate();
    EXPECT_FALSE(screen->isShareHintArmed());
    EXPECT_FALSE(hintShown(screen->hints()));
    // The reward comes with a delay after the press, so the cash is read 0.1 s after that delay
    // has passed. The second share goes through the screen's own handler and waits just as long,
    // which shows that the reward is not paid again by another route.
    rig->stepSeconds(WinnersVorn::kShareDelay + 0.1f);
    EXPECT_EQ(app().getCash(), cash + 10);
    screen->share(nullptr);
    rig->stepSeconds(WinnersVorn::kShareDelay + 0.1f);
    EXPECT_EQ(app().getCash(), cash + 10);
}

// Twelve races with a win arm the share hint, three do not. The scale is read after 0.25 s, long
// before the hint is visible, so what holds the button still is the armed hint and not the shown
// one.
TEST_F(ResultsHints, MainShareButtonStopsPulsingOnlyUnderTheShareHint) {
    const struct {
        int plays;
        bool pulsing;
    } cases[] = {{12, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plays);
        live().clearLivePlayers();
        WinnersVorn* screen = results(c.plays, 1);
        ASSERT_NE(screen, nullptr);
        // The share button is the last child of the main menu. A button added after it would make
        // this test look at the wrong node.
        engine::Node* share = screen->mainMenu()->getChildren().back();
        rig->stepSeconds(0.25f);
        EXPECT_EQ(share->getScale() > 1.01f, c.pulsing);
        rig->show(engine::Scene::create());
    }
}

// An empty stock of stingers after the fifth race brings up the deal. The stage is stored as soon
// as the popup is shown, before any answer, so neither No nor a restart brings the same stage
// back.
TEST_F(ResultsHints, StageDealLocksTheMenuUntilNoAndIsStoredAsUsed) {
    app().setStingers(0);
    WinnersVorn* screen = presented(5, 2);
    ASSERT_NE(screen, nullptr);
    engine::Node* popup = dealPopup(screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getScale(), 1);
    EXPECT_EQ(dealText(popup), "SPECIAL DEAL\n20 Stinger Missiles\n\n\n22\xC2\xBC");
    EXPECT_TRUE(screen->mainMenu()->getDisabled());
    EXPECT_EQ(app().getUserGroup(), WinnersPromotions::kStingerStage);
    // The stage is cleared in memory so that the value checked below can only come from the file.
    app().setUserGroup(0);
    app().loadItemsFromFile();
    EXPECT_EQ(app().getUserGroup(), WinnersPromotions::kStingerStage);

    // The close button cannot be pressed through the popup.
    rig->tap(engine::Point(480 - 30, 320 - 55));
    rig->stepSeconds(1);
    EXPECT_EQ(app().getPVornWinners(), screen);

    engine::MenuItem* no = WinnersHardSell::button(screen, false);
    ASSERT_NE(no, nullptr);
    no->activate();
    EXPECT_EQ(dealPopup(screen), nullptr);
    EXPECT_EQ(WinnersHardSell::button(screen, false), nullptr);
    EXPECT_FALSE(screen->mainMenu()->getDisabled());
    // The same tap that did nothing under the popup now reaches the close button, since No has
    // unlocked the main menu.
    rig->tap(engine::Point(480 - 30, 320 - 55));
    EXPECT_TRUE(leftForTheMenu());
}

// The main-road autopilot is not held up by a deal: it declines it, then closes.
TEST_F(ResultsHints, TheAutopilotDeclinesADealBeforeClosing) {
    app().setStingers(0);
    WinnersVorn* screen = presented(5, 2);
    ASSERT_NE(screen, nullptr);
    engine::MenuItem* no = WinnersHardSell::button(screen, false);
    ASSERT_NE(no, nullptr);
    engine::Scene* scene = rig->runningScene();
    // With the popup open the autopilot must pick No and not a button of the locked main menu.
    // Once the deal is gone, the same call returns a main menu button.
    EXPECT_EQ(MainRoadAutopilot::nextButton(scene, true), no);
    EXPECT_TRUE(MainRoadAutopilot::isPressable(no));
    no->activate();
    engine::MenuItem* close = MainRoadAutopilot::nextButton(scene, true);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getParent(), screen->mainMenu());
}

TEST_F(ResultsHints, YesTakesTheDealToTheShopAndWithoutAShopThePopupStays) {
    app().setStingers(0);
    WinnersVorn* screen = presented(5, 2);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(dealPopup(screen), nullptr);
    // Looks the button up again for each press instead of keeping a pointer, so the second press
    // acts on whatever popup is open then.
    auto yesButton = [screen] { return WinnersHardSell::button(screen, true); };
    ASSERT_NE(yesButton(), nullptr);
    // No shop scene is set at this point, so Yes must change nothing: the popup stays, no deal is
    // noted for the shop and the screen remains the current one.
    yesButton()->activate();
    EXPECT_NE(dealPopup(screen), nullptr);
    EXPECT_EQ(app().getShopHardSell(), 0);
    EXPECT_EQ(app().getPVornWinners(), screen);

    installShop();
    // With a shop in place the same press closes the popup, notes the deal for the shop, unlocks
    // the main menu and pushes the shop scene.
    yesButton()->activate();
    EXPECT_EQ(dealPopup(screen), nullptr);
    EXPECT_EQ(app().getShopHardSell(), WinnersPromotions::kStingerDeal);
    EXPECT_FALSE(screen->mainMenu()->getDisabled());
    EXPECT_TRUE(screen->isShopVisited());
    EXPECT_EQ(app().getPVornWinners(), nullptr);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 2u);
}

// A price of -22 is written as 22 with one currency sign, and 1500 as 1,500 with another. Deal 2
// ignores these and shows the store's price text, or "?" when that is empty. The "%s%n" case shows
// that the store text is not used as a format string, and its invalid byte 0xFF comes out as the
// UTF-8 replacement character. An unknown deal gives an empty text.
TEST_F(ResultsHints, DealTextsShowThePriceInTheirCurrency) {
    ASSERT_NE(results(3, 2), nullptr);
    const struct {
        int deal, price, view;
        const char* storePrice;
        std::string text;
    } cases[] = {
        {1, -22, 0, "", "SPECIAL DEAL\n20 Stinger Missiles\n\n\n22\xC2\xBC"},
        {3, -22, 0, "", "Buy a pack of\n20 Super Shields?\n\n\n22\xC2\xBC"},
        {3, 1500, 0, "", "Buy a pack of\n20 Super Shields?\n\n\n1,500\xC2\xBD"},
        {2, 0, 0, "$0.99", "SPECIAL DEAL\nGet 22 vorn bucks and\nnever see ads again?\n\n$0.99"},
        {2, 0, 6, "", "SPECIAL DEAL\nGet 58 vorn bucks and\nnever see ads again?\n\n?"},
        {2, 0, 0, "", "SPECIAL DEAL\nGet 22 vorn bucks and\nnever see ads again?\n\n?"},
        {2, 0, 0, "%s%n\xff", "SPECIAL DEAL\nGet 22 vorn bucks and\nnever see ads again?\n\n%s%n\xEF\xBF\xBD"},
        {9, -22, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deal);
        app().setIAPView(c.view);
        // Both store prices get the same text, so the expected line holds whichever of the two the
        // current view reads.
        app().setpriceCash1(c.storePrice);
        app().setpriceCash2(c.storePrice);
        EXPECT_EQ(WinnersHardSell::offerText(c.deal, c.price, app()), c.text);
    }
}

// Locking the menu without a popup would leave no button to unlock it, so a deal that has no text
// must do neither.
TEST_F(ResultsHints, UnknownDealShowsNothingAndLocksNothing) {
    WinnersVorn* screen = presented(3, 2);
    ASSERT_NE(screen, nullptr);
    screen->showHardSell(9, -22);
    EXPECT_EQ(dealPopup(screen), nullptr);
    EXPECT_FALSE(screen->mainMenu()->getDisabled());
}

// With 101 plays, stage 6 gets the video ad and the deal and moves on to 7, so the same count at
// stage 7 gets the ad alone. At 110 plays the deal returns without changing the stage. Removed ads
// suppress ads and deal and leave the stage as it was.
TEST_F(ResultsHints, AdsByStageAndNeverWithAdsRemoved) {
    const struct {
        const char* what;
        int plays, userGroup;
        bool removeAds;
        int videoAds, interstitials;
        bool removeAdsDeal;
        int endUserGroup;
    } cases[] = {
        {"interstitial", 30, 6, false, 0, 1, false, 6},
        {"video ad and the deal, once", 101, 6, false, 1, 0, true, 7},
        {"video ad alone", 101, 7, false, 1, 0, false, 7},
        {"video ad and the fifth-race deal", 110, 7, false, 1, 0, true, 7},
        {"ads removed", 101, 6, true, 0, 0, false, 6},
        {"ads removed, interstitial stage", 30, 7, true, 0, 0, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        live().clearLivePlayers();
        host.calls.clear();
        app().setRanking(150);
        app().setUserGroup(c.userGroup);
        app().setRemoveAds(c.removeAds);
        WinnersVorn* screen = results(c.plays, 2);
        ASSERT_NE(screen, nullptr);
        // Stops at 3.5 s, when the ad has been requested but the deal is not open yet. The further
        // second, to 4.5 s, brings the popup.
        rig->stepSeconds(kPresentationOver - 2.5f);
        EXPECT_EQ(host.count("openURL(VideoAd)"), c.videoAds);
        EXPECT_EQ(host.count("openURL(Chartboost)"), c.interstitials);
        EXPECT_EQ(dealPopup(screen), nullptr);
        rig->stepSeconds(1);
        EXPECT_EQ(dealPopup(screen) != nullptr, c.removeAdsDeal);
        EXPECT_EQ(screen->mainMenu()->getDisabled(), c.removeAdsDeal);
        EXPECT_EQ(app().getUserGroup(), c.endUserGroup);
        rig->show(engine::Scene::create());
    }
}

// Pairs a leave button's handler with a name for the trace, so the same steps can be run through
// each handler.
struct LeavePress {
    const char* what;
    void (WinnersVorn::*handler)(engine::Ref*);
};
constexpr LeavePress kLeavePresses[] = {
    {"close", &WinnersVorn::backCallback},
    {"restart", &WinnersVorn::restartButton},
    {"shop", &WinnersVorn::shopButton},
};

TEST_F(ResultsHints, LikeUsStepTakesTheFirstPressOfEachLeaveButtonAfterTheSeventhRace) {
    installShop();
    for (const LeavePress& press : kLeavePresses) {
        SCOPED_TRACE(press.what);
        live().clearLivePlayers();
        app().setRanking(150);
        // The previous pass stored the like step as done, so it has to be reset or the first press
        // would leave at once.
        app().setLikedFacebook(false);
        WinnersVorn* screen = presented(7, 2);
        ASSERT_NE(screen, nullptr);
        (screen->*press.handler)(nullptr);
        EXPECT_TRUE(screen->isLikeUsShown());
        EXPECT_EQ(app().getPVornWinners(), screen);
        EXPECT_EQ(engine::Director::shared()->getSceneCount(), 1u);
        // Cleared in memory and loaded again, to show that the step was saved at the first press.
        app().setLikedFacebook(false);
        app().loadItemsFromFile();
        EXPECT_TRUE(app().getLikedFacebook());
        // The balances are redrawn every second from then on.
        app().setCoins(app().getCoins() + 777);
        // The coins were changed behind the screen's back, so the label can only match after one
        // of the one-second redraws; 1.1 s is long enough for one.
        rig->stepSeconds(1.1f);
        EXPECT_EQ(screen->coinLabel()->getString(), GameNode::format_commas(app().getCoins()));

        (screen->*press.handler)(nullptr);
        rig->step();
        EXPECT_EQ(app().getPVornWinners(), nullptr);
        EXPECT_EQ(host.count("rateGame"), 0);
        // A leave handler may have pushed a scene over the first one. The stack is taken back to a
        // single scene, because the next pass expects a count of 1 after its first press.
        while (engine::Director::shared()->getSceneCount() > 1) {
            engine::Director::shared()->popScene();
            rig->step();
        }
        rig->show(engine::Scene::create());
    }
}

// Fourteen races qualify for both steps, but one screen shows at most one of them: if the like
// step took the first press, the second press leaves without a rate prompt. Showing the prompt is
// enough to mark the game as rated, whatever the player answers.
TEST_F(ResultsHints, RatePromptOnceAfterFourteenRacesNeverAfterTheLikeStepOnTheSameScreen) {
    const struct {
        const char* what;
        bool liked, rated;
        int rateCalls;
        bool firstPressLeaves;
    } cases[] = {
        {"like step first", false, false, 0, false},
        {"rate prompt", true, false, 1, false},
        {"both done", true, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        live().clearLivePlayers();
        host.calls.clear();
        app().setRanking(150);
        app().setLikedFacebook(c.liked);
        app().setRatedGame(c.rated);
        WinnersVorn* screen = presented(14, 2);
        ASSERT_NE(screen, nullptr);
        screen->backCallback(nullptr);
        EXPECT_EQ(app().getPVornWinners() == nullptr, c.firstPressLeaves);
        // Whichever step took the first press, the second one must get through.
        if (!c.firstPressLeaves) {
            screen->backCallback(nullptr);
            EXPECT_EQ(app().getPVornWinners(), nullptr);
        }
        EXPECT_EQ(host.count("rateGame"), c.rateCalls);
        EXPECT_EQ(app().getRatedGame(), c.rated || c.rateCalls > 0);
        EXPECT_TRUE(leftForTheMenu());
        rig->show(engine::Scene::create());
    }
}

// Unlike a deal, a hint does not lock the main menu, so a tap on the close button still works
// while the screen is dimmed.
TEST_F(ResultsHints, CloseLeavesThroughTheShownShopHint) {
    WinnersVorn* screen = presented(1, 2);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(hintShown(screen->hints()));
    rig->tap(engine::Point(480 - 30, 320 - 55));
    EXPECT_TRUE(leftForTheMenu());
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, ResultsHintsLayout, ::testing::ValuesIn(testing_support::layoutDesignSizes()),
                         testing_support::DesignSizeName());

}  // namespace
