#pragma once

class GameApplication;

// The trophies held back while a revenge race runs. The race set-up takes
// the stake through take(); the results give exactly that amount back, so a
// player who had fewer trophies than the full stake gains none by it.
class RevengeStake {
public:
    static constexpr int kStake = 25;

    // Takes up to kStake trophies (never below 0) and remembers how many.
    static int take(GameApplication& app);
    // Returns the remembered stake to the trophies and forgets it. With no
    // stake remembered (set up elsewhere), the full kStake comes back.
    static int giveBack(GameApplication& app);
    static bool isHeld();
    static void forget();

private:
    static int held_;
};
