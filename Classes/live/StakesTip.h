#pragma once

class GameApplication;

// The one-time tip on what a head-to-head race can win or lose, shown before the player's first challenge.
class StakesTip {
public:
    // The player's user group once the tip has been shown.
    static constexpr int kUserGroup = 3;
    static constexpr const char* kChallengeText =
        "Tip: Double stakes in 1-on-1 races. you can LOSE 25 trophies or WIN 50! ";
    static constexpr const char* kChallengeTitle = "Player vs Player";

    // Shows the tip and marks it seen when the player has not had it yet; true when it was shown, and the
    // challenge that asked for it waits for the next press.
    static bool showOnce(GameApplication& game, const char* text, const char* title);
};
