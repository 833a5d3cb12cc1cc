#pragma once

class GameApplication;

// What the results screen offers once its reward presentation is over: the
// armed hint, a weapon-pack deal at the stage it is due, the periodic pack
// deals, or an ad with the remove-ads deal. The first that applies wins.
class WinnersPromotions {
public:
    enum class Kind { None, ShopHint, ShareHint, HardSell, VideoAd, Interstitial };

    // Offer kinds of the deal popup (the shop acts on the same numbers).
    static constexpr int kStingerDeal = 1;
    static constexpr int kRemoveAdsDeal = 2;
    static constexpr int kSuperDeal = 3;
    // Weapon packs cost 22 Bucks (negative prices are in Bucks).
    static constexpr int kPackPrice = -22;
    static constexpr int kStingerStage = 4;
    static constexpr int kSuperStage = 6;
    static constexpr int kAdStage = 7;

    struct State {
        int plays = 0;
        int sessionPlays = 0;
        int minPlaysForAd = 0;
        bool removeAds = false;
        int stingers = 0;
        int supers = 0;
        int userGroup = 0;
        bool shopHintArmed = false;
        bool shareHintArmed = false;
    };

    struct Choice {
        Kind kind = Kind::None;
        // HardSell: the deal and its price.
        int deal = 0;
        int price = 0;
        // The tips stage to store, or -1 to keep it.
        int userGroup = -1;
        // VideoAd: the remove-ads deal follows the ad.
        bool removeAdsDeal = false;
    };

    static State stateOf(const GameApplication& app, bool shopHintArmed, bool shareHintArmed);
    static Choice choose(const State& state);

private:
    static bool choosePackDeal(const State& state, Choice& choice);
    static bool chooseAd(const State& state, Choice& choice);
};
