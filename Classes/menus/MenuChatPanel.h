#pragma once

// The world chat panel as the main menu drives it. The menu works without
// one; a panel attached to the menu is told when the menu is shown, when a
// line was sent or arrived and when the menu leaves for a race.
class MenuChatPanel {
public:
    virtual ~MenuChatPanel() = default;

    // The menu is shown: the chat button is enabled and the rows rebuilt.
    virtual void menuShown() = 0;
    virtual void refreshRows() = 0;
    // The player sent a line: the chat button rests for a while.
    virtual void messageSent() = 0;
    // Removes the rows and the panel from the menu.
    virtual void removeFromMenu() = 0;
};
