#pragma once

#include <string>
#include <vector>

// One chat log: parallel lists of line texts, sender names, sender trophies
// and sender skins, oldest first, holding the newest kMaxLines lines. The
// texts and names lists belong to the application object; the log edits them.
class ChatLog {
public:
    static constexpr size_t kMaxLines = 30;
    static constexpr int kHighestSkin = 8;
    static constexpr const char* kModeratorName = "Moderator";
    static constexpr int kModeratorTrophies = 100000;
    static constexpr int kModeratorSkin = 2;
    static constexpr const char* kJoinedWorld = "Joined World";

    // Sender names are cut to the longest name a screen shows; a world log
    // drops repeated "Joined World" lines of one sender.
    ChatLog(std::vector<std::string>& texts, std::vector<std::string>& names, std::string welcomeLine,
            bool world);

    // Adds a received line (the welcome line first into an empty log);
    // false when the line was dropped as a repeated join.
    bool add(const std::string& text, const std::string& name, int trophies, int skin);
    // Empties a log of two or more lines; a single line stays.
    void clear();

    size_t size() const { return texts_.size(); }
    // The skin of line index (values above kHighestSkin read as 0); 0 out of range.
    int skinAt(size_t index) const;
    // The sender's level of line index: trophies / 100; 0 out of range.
    int levelAt(size_t index) const;
    int trophiesAt(size_t index) const;

private:
    bool holdsJoinFrom(const std::string& name) const;
    void append(const std::string& text, const std::string& name, int trophies, int skin);
    void dropOldestBeyondCap();

    std::vector<std::string>& texts_;
    std::vector<std::string>& names_;
    std::vector<int> trophies_;
    std::vector<int> skins_;
    std::string welcomeLine_;
    bool world_;
};
