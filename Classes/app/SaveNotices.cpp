/*
 * Turns save trouble into log lines and at most one dialog for each object; both kinds of trouble
 * share the told_ flag, so whichever comes first is shown.
 */
#include "Classes/app/SaveNotices.h"

#include "engine/Log.h"
#include "engine/MessageBox.h"

void SaveNotices::tellUnreadable(const std::string& files) {
    // After any dialog this skips the log line too, unlike tellSaveFailed.
    if (told_) {
        return;
    }
    engine::log("SAVED GAME UNREADABLE, LEFT AS IT IS: %s", files.c_str());
    tellOnce("Your saved game could not be read (" + files +
                 "). It is left untouched and the game goes on with what it could load; progress made "
                 "before the game is started again is not saved.",
             kUnreadableTitle);
}

void SaveNotices::tellSaveFailed(const std::string& reason) {
    engine::log("PROGRESS NOT SAVED: %s", reason.c_str());
    tellOnce("Your progress is not being saved (" + reason + "). The game tries again at every save.",
             kNotSavedTitle);
}

void SaveNotices::tellOnce(const std::string& text, const std::string& title) {
    if (!told_) {
        // Set before the dialog opens, so a call made while it is up adds no second one.
        told_ = true;
        engine::messageBox(text, title);
    }
}
