#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {
class Node;
}

class SoundMenuItem;

// One row of the friends carousel: the thin row button with its label and
// its action button (in a menu of its own, so it takes its own touches) and,
// for a friend who is online, the friend's trophies and head. The action
// button carries the row's friend index in its user data.
class FriendRow {
public:
    enum class Kind { Invite, Online, Offline };

    struct Content {
        Kind kind = Kind::Invite;
        // Friend index j (also for the invite row, which has none of its own).
        int index = 0;
        std::string name;
        int ranking = 0;
        int skin = 0;
        // Invite row: the coin icon of the one-time bonus is shown.
        bool freeCoins = false;
        // The action button pulses until pressed.
        bool pulse = false;
    };

    static constexpr const char* kRowImage = "shopbutton-thin.png";
    static constexpr const char* kFont = "ba-24.fnt";
    static constexpr int kActionMenuTag = 0xf41;
    static constexpr int kActionMenuDepth = 100;

    // Null when the row's images are missing.
    static SoundMenuItem* make(const Content& content, engine::MenuItem::Callback rowPressed,
                               engine::MenuItem::Callback actionPressed);
    // The row's action button, or null.
    static SoundMenuItem* actionButtonOf(engine::Node* row);
    // The label text of the invite row.
    static std::string inviteText(bool freeCoins);
    // Forever between scale 1.2 and 1 in 0.5 s steps.
    static void pulse(engine::Node* node);

private:
    static const char* actionFrame(Kind kind);
    static void addLabel(engine::Node* row, const Content& content, float s);
    static void addActionButton(engine::Node* row, const Content& content, engine::MenuItem::Callback pressed,
                                float s);
    static void addOnlineDetails(engine::Node* row, const Content& content, float s);
};
