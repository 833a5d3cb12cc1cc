/*
 * Picks at most one offer from a plain copy of the player's counters. stateOf reads the
 * application; choose works on that copy alone and tries the hints, then a pack deal, then an ad.
 * Nothing is stored here: the new stage comes back in the Choice, and the caller must store it to
 * keep a stage deal from being chosen again.
 */
#include "Classes/live/WinnersPromotions.h"

#include "Classes/app/GameApplication.h"

namespace {

constexpr int kPeriodicDealEvery = 20;
constexpr int kPeriodicSuperDealEvery = 40;
constexpr int kAdsFullFromMultiple = 5;
constexpr int kRemoveAdsDealEvery = 5;
constexpr int kStingerDealFromPlays = 4;
constexpr int kSuperDealFromPlays = 10;
constexpr int kLastStageBeforeStingers = 3;
constexpr int kLastStageBeforeSupers = 5;

bool isPositiveMultiple(int value, int of) { return value > 0 && value % of == 0; }

}  // namespace

WinnersPromotions::State WinnersPromotions::stateOf(const GameApplication& app, bool shopHintArmed,
                                                    bool shareHintArmed) {
    State state;
    state.plays = app.getPlays();
    state.sessionPlays = app.getSessionPlays();
    state.minPlaysForAd = app.getMinPlaysForAd();
    state.removeAds = app.getRemoveAds();
    state.stingers = app.getStingers();
    state.supers = app.getSupers();
    state.userGroup = app.getUserGroup();
    state.shopHintArmed = shopHintArmed;
    state.shareHintArmed = shareHintArmed;
    return state;
}

WinnersPromotions::Choice WinnersPromotions::choose(const State& state) {
    Choice choice;
    if (state.shopHintArmed) {
        choice.kind = Kind::ShopHint;
    } else if (state.shareHintArmed) {
        choice.kind = Kind::ShareHint;
    } else if (!choosePackDeal(state, choice)) {
        chooseAd(state, choice);
    }
    return choice;
}

bool WinnersPromotions::choosePackDeal(const State& state, Choice& choice) {
    choice.price = kPackPrice;
    // Storing stage 4 ends the stinger deal, whose limit is 3, and stage 6 ends the super deal,
    // whose limit is 5. After that, plays 20 and 60 give the stinger deal, 40 and 80 the super
    // deal, and the stage is left alone.
    if (state.plays >= kStingerDealFromPlays && state.stingers == 0 && state.userGroup <= kLastStageBeforeStingers) {
        choice.deal = kStingerDeal;
        choice.userGroup = kStingerStage;
    } else if (state.plays >= kSuperDealFromPlays && state.supers == 0 &&
               state.userGroup <= kLastStageBeforeSupers) {
        choice.deal = kSuperDeal;
        choice.userGroup = kSuperStage;
    } else if (isPositiveMultiple(state.plays, kPeriodicDealEvery)) {
        // A race count of 0 is no 20th race.
        choice.deal = isPositiveMultiple(state.plays, kPeriodicSuperDealEvery) ? kSuperDeal : kStingerDeal;
    } else {
        // Takes back the price set above, since the same Choice goes on to chooseAd.
        choice.price = 0;
        return false;
    }
    choice.kind = Kind::HardSell;
    return true;
}

bool WinnersPromotions::chooseAd(const State& state, Choice& choice) {
    if (state.plays < state.minPlaysForAd || state.removeAds || state.sessionPlays != 1 ||
        state.userGroup <= kLastStageBeforeSupers) {
        return false;
    }
    // With minPlaysForAd at 10, plays 10 to 50 give an interstitial and 51 upwards a video ad.
    if (state.plays <= kAdsFullFromMultiple * state.minPlaysForAd) {
        choice.kind = Kind::Interstitial;
        return true;
    }
    choice.kind = Kind::VideoAd;
    // A video ad below stage 7 brings the remove-ads deal and moves the stage to 7; from then on
    // the deal comes when plays divides by 5.
    if (state.userGroup < kAdStage) {
        choice.userGroup = kAdStage;
        choice.removeAdsDeal = true;
    } else {
        choice.removeAdsDeal = state.plays % kRemoveAdsDealEvery == 0;
    }
    return true;
}
