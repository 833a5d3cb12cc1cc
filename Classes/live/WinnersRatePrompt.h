#pragma once

class GameApplication;

// The one-time prompts the results screen puts before its close, restart
// and shop actions: the like-us step after the seventh race, then the
// rate-the-game prompt after the fourteenth. A press that shows one does
// nothing else.
class WinnersRatePrompt {
public:
    enum class Prompt { None, LikeUs, RateGame };

    static constexpr int kLikeUsFromPlays = 7;
    static constexpr int kRateFromPlays = 14;

    // The prompt due now; likeShownHere: this screen already showed the
    // like-us step, so it never adds the rate prompt.
    static Prompt due(int plays, bool likedFacebook, bool ratedGame, bool likeShownHere);
    // Shows the prompt due, marks it shown and saves, so each happens once.
    static Prompt show(GameApplication& app, bool likeShownHere);
};
