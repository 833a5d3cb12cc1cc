#pragma once

// The game's composition root: the one place that installs what makes this
// game this game (where the host's callbacks land, how app/ reaches the live
// manager and the screens, the results screen a live race hands over to, the
// shop and friends screens the menus open). Every host, desktop or phone,
// calls install() before the start-up entry, so all of them run the same game.
class VornGame {
public:
    // Safe to call again: each call installs the same links.
    static void install();
};
