#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/app/ModerationSignature.h"

class GameApplication;

// Received reports: the count kept against each reported name, the hiding
// rule, and, for reports signed by a moderator key, the chat ban ladder and
// the commands of the special sender, applied to the player's own state.
class ChatModeration {
public:
    static constexpr int kModeratorMarker = 314159;
    static constexpr int kCommandThreshold = 100000;
    static constexpr const char* kSpecialSender = "TinCabbage";
    // How long a report this client sent waits for its echo.
    static constexpr long kOwnReportSeconds = 120;

    // What moderation reaches outside the game state.
    struct Hooks {
        std::function<void(const std::string& text, const std::string& title)> messageBox;
        std::function<void(const std::string& text)> sendWorldChat;
        std::function<void()> save;
        std::function<long()> now;
        // The report lists changed: the chat on screen is rebuilt.
        std::function<void()> refresh;
        std::function<std::string()> supportAddress;
    };

    ChatModeration(GameApplication& state, Hooks hooks);

    // How long the proof of a signed report is remembered: past its age
    // limit, on either side of this client's clock.
    static constexpr long kProofMemorySeconds = 2 * ModerationSignature::kMaxAgeSeconds;

    // True the first time the proof of a signed report is seen; a replay of
    // it, within its age limit and across restarts, answers false.
    bool firstSight(const std::string& proof);
    // This client just sent a report of name; its echo counts as the player's own.
    void noteOwnReport(const std::string& name);
    // A received report; moderatorSigned when it carried a valid, fresh moderator signature.
    void addReportedName(const std::string& reported, const std::string& reporter, int value, bool moderatorSigned);
    bool shouldIgnore(const std::string& name) const;
    // The notice of a player whose one-on-one races are blocked.
    std::string vsBlockedText() const;
    // The weight of reports against name (0 when never reported).
    int reportCount(const std::string& name) const;

private:
    bool takeOwnReport(const std::string& reported);
    void applyBan();
    void applyCommand(int code);
    void count(const std::string& reported, const std::string& reporter, int value, bool ownReport,
               bool specialSender);
    void matchListSizes();
    int indexOfReported(const std::string& name) const;
    bool isFirstReporter(const std::string& reporter) const;
    void show(const std::string& text, const std::string& title);
    std::string chatBlockedText() const;
    std::string pleaseEmail(const std::string& before, const std::string& after) const;

    GameApplication& state_;
    Hooks hooks_;
    std::vector<int> counts_;
    std::vector<bool> reportedByMe_;
    std::vector<std::pair<std::string, long>> pendingOwnReports_;
};
