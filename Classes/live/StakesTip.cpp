#include "Classes/live/StakesTip.h"

#include "Classes/app/GameApplication.h"
#include "engine/MessageBox.h"

bool StakesTip::showOnce(GameApplication& game, const char* text, const char* title) {
    if (game.getUserGroup() >= kUserGroup) {
        return false;
    }
    engine::messageBox(text, title);
    game.setUserGroup(kUserGroup);
    // Shown once ever: the stage is saved, so the tip does not come back after a restart.
    game.saveItemsToFile();
    return true;
}
