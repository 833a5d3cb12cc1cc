/*
 * Tables for three decisions made after a race: which hint to arm, which promotion to offer and
 * which rating prompt is due. The functions under test are static and take plain numbers and
 * flags, so no scene, rig or fixture is needed. For promotions the order of the rules matters, and
 * many rows differ from a neighbour in one value to pin down a single boundary. Rows that need an
 * unusual field pass the result of state through with.
 */
#include <gtest/gtest.h>

#include "Classes/live/WinnersHints.h"
#include "Classes/live/WinnersPromotions.h"
#include "Classes/live/WinnersRatePrompt.h"

namespace {

using Hint = WinnersHints::Hint;
using Kind = WinnersPromotions::Kind;
using Prompt = WinnersRatePrompt::Prompt;

// The shop hint depends on the play count being exactly 1, whatever the place or bonuses. The
// share hint needs three things together: at least 10 plays, first place and no share bonus yet.
// So 9 plays give nothing, 10 give Share, and 10 with one bonus give nothing again.
TEST(WinnersHintsTable, ShopAfterTheFirstRaceElseShareForAWinnerWhoNeverShared) {
    const struct {
        int plays, shareBonuses, place;
        Hint hint;
    } cases[] = {
        {1, 0, 1, Hint::Shop},   {1, 2, 4, Hint::Shop},   {0, 0, 1, Hint::None},   {2, 0, 1, Hint::None},
        {9, 0, 1, Hint::None},   {10, 0, 1, Hint::Share}, {250, 0, 1, Hint::Share}, {10, 0, 2, Hint::None},
        {10, 1, 1, Hint::None},  {10, 2, 1, Hint::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WinnersHints::hintFor(c.plays, c.shareBonuses, c.place), c.hint)
            << "plays " << c.plays << " bonuses " << c.shareBonuses << " place " << c.place;
    }
}

// One promotion row. A deal of 0 means no pack, and a userGroup of -1 means the choice asks for no
// new group; the stinger stage, for example, takes group 3 to 4.
struct PromoCase {
    const char* what;
    WinnersPromotions::State state;
    Kind kind;
    int deal;
    int userGroup;
    bool removeAdsDeal;
};

// The default of one stinger and one super keeps a row out of the early pack stages, which need a
// count of zero. Ads are possible from 20 plays, in the first race of a session.
WinnersPromotions::State state(int plays, int userGroup, int stingers = 1, int supers = 1) {
    WinnersPromotions::State s;
    s.plays = plays;
    s.userGroup = userGroup;
    s.stingers = stingers;
    s.supers = supers;
    s.minPlaysForAd = 20;
    s.sessionPlays = 1;
    return s;
}

// The state comes in by value, so the change touches a copy. The plain function pointer accepts
// only lambdas without captures.
WinnersPromotions::State with(WinnersPromotions::State s, void (*change)(WinnersPromotions::State&)) {
    change(s);
    return s;
}

TEST(WinnersPromotionsTable, FirstMatchWins) {
    constexpr int S = WinnersPromotions::kStingerDeal;
    constexpr int P = WinnersPromotions::kSuperDeal;
    // The first two rows also fit a deal, yet the hint wins. Later, multiples of 20 alternate: 20
    // and 60 sell stingers, 40 and 80 supers. Between them the ad kind follows the minimum: with
    // 20 plays, an interstitial still comes at 99, below 5 x 20, and a video ad at 101. Group 6
    // gets the remove-ads deal with that video and moves to 7, where 105 brings the deal and 101
    // does not.
    const PromoCase cases[] = {
        {"shop hint first", with(state(4, 3, 0), [](auto& s) { s.shopHintArmed = true; }), Kind::ShopHint, 0, -1, false},
        {"share hint before deals", with(state(20, 3, 0), [](auto& s) { s.shareHintArmed = true; }), Kind::ShareHint, 0,
         -1, false},
        {"no race yet", state(0, 1, 0, 0), Kind::None, 0, -1, false},
        {"stinger stage", state(4, 3, 0, 0), Kind::HardSell, S, 4, false},
        {"stinger stage from tips stage 1", state(6, 1, 0), Kind::HardSell, S, 4, false},
        {"owns stingers", state(4, 3, 5, 0), Kind::None, 0, -1, false},
        {"stinger stage done", state(5, 4, 0, 0), Kind::None, 0, -1, false},
        {"super stage", state(10, 4, 0, 0), Kind::HardSell, P, 6, false},
        {"super stage before tenth race", state(9, 5, 0, 0), Kind::None, 0, -1, false},
        {"owns supers", state(10, 5, 0, 3), Kind::None, 0, -1, false},
        {"20th race: stingers", state(20, 6), Kind::HardSell, S, -1, false},
        {"40th race: supers", state(40, 6), Kind::HardSell, P, -1, false},
        {"60th race: stingers", state(60, 7), Kind::HardSell, S, -1, false},
        {"80th race: supers", state(80, 7), Kind::HardSell, P, -1, false},
        {"between deals, stage 5: no ad", state(21, 5), Kind::None, 0, -1, false},
        {"interstitial", state(21, 6), Kind::Interstitial, 0, -1, false},
        {"interstitial up to five times the ad minimum", state(99, 6), Kind::Interstitial, 0, -1, false},
        {"video ad with the remove-ads deal, once", state(101, 6), Kind::VideoAd, 0, 7, true},
        {"video ad, deal every fifth race", state(105, 7), Kind::VideoAd, 0, -1, true},
        {"video ad only", state(101, 7), Kind::VideoAd, 0, -1, false},
        {"below the ad minimum", with(state(21, 6), [](auto& s) { s.minPlaysForAd = 30; }), Kind::None, 0, -1, false},
        {"second race of the session", with(state(101, 6), [](auto& s) { s.sessionPlays = 2; }), Kind::None, 0, -1,
         false},
        {"ads removed", with(state(101, 6), [](auto& s) { s.removeAds = true; }), Kind::None, 0, -1, false},
        {"ads removed keep the pack deals", with(state(40, 7), [](auto& s) { s.removeAds = true; }), Kind::HardSell, P,
         -1, false},
    };
    for (const PromoCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WinnersPromotions::Choice choice = WinnersPromotions::choose(c.state);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.deal, c.deal);
        EXPECT_EQ(choice.userGroup, c.userGroup);
        EXPECT_EQ(choice.removeAdsDeal, c.removeAdsDeal);
        // The price has no column because it follows from the kind: a HardSell costs the pack
        // price, anything else 0, even a video ad that carries the remove-ads deal.
        EXPECT_EQ(choice.price, c.kind == Kind::HardSell ? WinnersPromotions::kPackPrice : 0);
    }
}

// Liking comes first: at 14 plays without a like the answer is still LikeUs. Rating needs 14
// plays, a like and no earlier rating, and it waits if the like prompt was already shown on this
// screen. There is no upper limit, so 500 plays still bring RateGame.
TEST(WinnersRatePromptTable, LikeUsAfterSevenRacesRateAfterFourteenEachOnce) {
    const struct {
        int plays;
        bool liked, rated, likeShownHere;
        Prompt prompt;
    } cases[] = {
        {6, false, false, false, Prompt::None},     {7, false, false, false, Prompt::LikeUs},
        {7, true, false, false, Prompt::None},      {13, true, false, false, Prompt::None},
        {14, true, false, false, Prompt::RateGame}, {14, false, false, false, Prompt::LikeUs},
        {14, true, false, true, Prompt::None},      {14, true, true, false, Prompt::None},
        {500, true, false, false, Prompt::RateGame},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WinnersRatePrompt::due(c.plays, c.liked, c.rated, c.likeShownHere), c.prompt)
            << "plays " << c.plays << " liked " << c.liked << " rated " << c.rated << " here " << c.likeShownHere;
    }
}

}  // namespace
