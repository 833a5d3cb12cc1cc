#pragma once

#include <string>

#include "engine/Layer.h"

// The lobby screen as the live manager serves it: the status line, one card
// per racer and the hand-over once a level is chosen. The screen itself
// (cards, chat, buttons, the loading screen after the level) builds on these.
class LoadingLive : public engine::Layer {
public:
    static LoadingLive* node();

    virtual void updateText(const std::string& text);
    // A racer record was added: show its card.
    virtual void updatePlayers();
    virtual void clearPlayers();
    virtual void updateNumInLobby(int count);
    // The room's level is chosen: the player is busy, the race is set up.
    virtual void setupDone(int level);

    const std::string& getStatusText() const { return status_; }
    int getCardCount() const { return cards_; }
    int getLevel() const { return level_; }
    bool isSettingUp() const { return settingUp_; }

private:
    std::string status_;
    int cards_ = 0;
    int level_ = 0;
    bool settingUp_ = false;
};
