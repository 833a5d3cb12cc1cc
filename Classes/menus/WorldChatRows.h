#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class DragLayer;

// The rows of the world chat log on a chat panel, drawn alike by the main
// menu and the lobby: newest at the top, each with the sender's head, level
// badge, name and text and the buttons to challenge or report the sender
// (their user data is the line's index in the log). Also the rules both
// screens follow when a row button is pressed. The screen owning the panel
// decides what its buttons run.
class WorldChatRows {
public:
    static constexpr int kRowMenuDepth = 10;
    static constexpr size_t kRowTextCapacity = 1024;
    static constexpr const char* kNeedNameText = "You need nick name first. Press the play button to pick a nick name.";
    static constexpr const char* kNeedNameTitle = "You need a name";

    using ButtonHandler = std::function<void(engine::Ref* button)>;

    WorldChatRows(ButtonHandler onChallenge, ButtonHandler onReport);

    // Removes every row of the panel and draws the log's lines again,
    // skipping ignored senders; shows the badge (when there is one) for a
    // log of more than one line while the panel is closed.
    void rebuild(DragLayer& panel, engine::Sprite* badge);
    // Forgets the rows drawn (their panel is going).
    void clear() { drawnSenders_.clear(); }

    // The sender a pressed challenge button is to challenge, or empty when
    // the press ends here: the one-time stakes tip, a row the log no longer
    // holds, or a sender who last declined the player ("No Spamming"). A
    // press past the tip makes the button blink away.
    std::string senderToChallenge(engine::Ref* button) const;
    // A pressed report button: without a nickname the player is told to pick
    // one; a sender already hidden is not reported again (a moderator still
    // can); otherwise the host asks the player to confirm the report.
    void report(engine::Ref* button) const;

    // The text of a row: the name (cut to the longest a screen shows) after
    // ten spaces, a blank line, the text; bounded and valid UTF-8.
    static std::string rowText(const std::string& name, const std::string& text);
    // Whether the player has a nickname; tells the player to pick one when not.
    static bool hasNickname();

private:
    void addRow(DragLayer& panel, int index, float& offset) const;
    void addRowButtons(DragLayer& panel, int index, const std::string& sender, float top) const;
    // The sender of the row whose button was pressed, when that line still
    // stands at the same place in the log; empty otherwise.
    std::string senderOfRow(engine::Ref* button) const;

    ButtonHandler onChallenge_;
    ButtonHandler onReport_;
    // The senders as they stood in the log when the rows were drawn.
    std::vector<std::string> drawnSenders_;
};
