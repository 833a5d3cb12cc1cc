#pragma once

#include <string>

// Tells the player, once per launch, that progress is not being saved: the
// saved game could not be read (and is left as it is), or a save failed.
// Every failed save is logged; the dialog goes up once.
class SaveNotices {
public:
    static constexpr const char* kUnreadableTitle = "Saved Game Unreadable";
    static constexpr const char* kNotSavedTitle = "Progress Not Saved";

    // `files`: what could not be read, with the reasons.
    void tellUnreadable(const std::string& files);
    void tellSaveFailed(const std::string& reason);

private:
    void tellOnce(const std::string& text, const std::string& title);

    bool told_ = false;
};
