/*
 * Weighs received chat reports and turns moderator-signed ones into bans or state changes for this
 * player. addReportedName works out whether a report concerns this player, echoes one sent from
 * here or comes signed from the special sender, then applies a ban or command and finally counts
 * it. Names and their first reporters live in the game state, while weights and own-report flags
 * are kept here at the same indexes for shouldIgnore to read. Whoever sends a report must call
 * noteOwnReport, or its echo is taken for an ordinary one.
 */
#include "Classes/app/ChatModeration.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "Classes/app/GameApplication.h"
#include "Classes/app/PlayerName.h"
#include "engine/Log.h"

namespace {

// A gift added to a balance that stops at the largest int instead of wrapping.
int plusCapped(int balance, int gift) {
    // The limit is tested by subtraction, since balance + gift could itself overflow; this holds
    // for gifts of 0 or more. With a gift of 220, a balance above 2147483427 becomes 2147483647.
    return balance > INT_MAX - gift ? INT_MAX : balance + gift;
}

}  // namespace

ChatModeration::ChatModeration(GameApplication& state, Hooks hooks) : state_(state), hooks_(std::move(hooks)) {}

// The remembered proofs stay with the saved state as one text, separated by
// blanks; each begins with the time it was signed.
bool ChatModeration::firstSight(const std::string& proof) {
    const long now = hooks_.now();
    std::istringstream remembered(state_.getModerationProofs());
    std::string kept;
    bool seen = false;
    for (std::string entry; remembered >> entry;) {
        // atol reads the leading time and stops at the first other character. An entry older than
        // the memory span is not copied to kept and is so forgotten.
        if (std::atol(entry.c_str()) < now - kProofMemorySeconds) {
            continue;
        }
        seen = seen || entry == proof;
        kept += (kept.empty() ? "" : " ") + entry;
    }
    if (!seen) {
        kept += (kept.empty() ? "" : " ") + proof;
    }
    // Stored even for a replay, so expired entries are dropped then too. A proof must contain no
    // blanks, or reading it back would split it and it would never match.
    state_.setModerationProofs(kept);
    return !seen;
}

void ChatModeration::noteOwnReport(const std::string& name) {
    pendingOwnReports_.emplace_back(name, hooks_.now());
}

bool ChatModeration::takeOwnReport(const std::string& reported) {
    const long now = hooks_.now();
    // Expired entries go first, so an echo that takes more than 120 seconds no longer matches; at
    // exactly 120 it still does.
    pendingOwnReports_.erase(std::remove_if(pendingOwnReports_.begin(), pendingOwnReports_.end(),
                                            [now](const std::pair<std::string, long>& pending) {
                                                return now - pending.second > kOwnReportSeconds;
                                            }),
                             pendingOwnReports_.end());
    for (auto it = pendingOwnReports_.begin(); it != pendingOwnReports_.end(); ++it) {
        if (it->first == reported) {
            // One echo uses up one pending entry, so two reports of the same name need two echoes.
            pendingOwnReports_.erase(it);
            return true;
        }
    }
    return false;
}

void ChatModeration::addReportedName(const std::string& reported, const std::string& reporter, int value,
                                     bool moderatorSigned) {
    // An empty reporter must not get through: matchListSizes pads the reporter list with empty
    // texts, which would match it.
    if (reported.empty() || reporter.empty()) {
        return;
    }
    // Names arrive as messages carry them.
    const std::string nickname = PlayerName::asSent(state_.getMyFacebookName());
    const bool aboutMe = !nickname.empty() && reported == nickname;
    // takeOwnReport stands last in the condition because it consumes the pending entry; a report
    // from another sender must leave that entry in place.
    const bool ownReport = !nickname.empty() && reporter == nickname && takeOwnReport(reported);
    const bool specialSender = moderatorSigned && reporter == kSpecialSender && value >= kCommandThreshold;
    // The marker is also above kCommandThreshold, so one from the special sender goes on to
    // applyCommand, where it matches no case and changes nothing.
    if (moderatorSigned && aboutMe && value == kModeratorMarker) {
        applyBan();
    }
    if (specialSender && aboutMe) {
        applyCommand(value);
    }
    count(reported, reporter, value, ownReport, specialSender);
}

// Moves the ban one level up: 0 to 1, 1 to 2, 2 to 3. Levels 1 and 2 store the start time that
// CommonGameManager::chatBanLifted measures from; level 3 sets the skinBacon flag instead, which
// setChatText checks. At other levels nothing changes and nothing is saved.
void ChatModeration::applyBan() {
    switch (state_.getChatBanLevel()) {
    case 0:
        show("You are banned from chat for 10 minutes due to abuse.", "WARNING");
        state_.setChatBanLevel(1);
        hooks_.sendWorldChat("<Banned for 10min>");
        state_.setBanTime(static_cast<int>(hooks_.now()));
        break;
    case 1:
        show("You are banned from chat for 24 hours due to abuse.", "FINAL WARNING");
        hooks_.sendWorldChat("<Banned for 24hr>");
        state_.setChatBanLevel(2);
        state_.setBanTime(static_cast<int>(hooks_.now()));
        break;
    case 2:
        show(chatBlockedText(), "Chat Blocked");
        hooks_.sendWorldChat("<Banned>");
        state_.setSkinBacon(true);
        state_.setChatBanLevel(3);
        break;
    default:
        return;
    }
    hooks_.save();
}

void ChatModeration::applyCommand(int code) {
    switch (code) {
    case 130410:
        state_.setRanking(0);
        show(pleaseEmail("Ranking reset to 0 due to cheating. Please email ", " to fix."), "Cheating Detected");
        break;
    case 130411:
        state_.setSkinBacon(true);
        show(chatBlockedText(), "Chat Blocked");
        break;
    // Clears the ban level and the flags set by 130411, 130413, 130414 and 130422; a ranking that
    // was set to 0 is not brought back.
    case 130412:
        state_.setSkinPowder(false);
        state_.setSkinBacon(false);
        state_.setSkinSpecial(false);
        state_.setSkinUltimate(false);
        state_.setChatBanLevel(0);
        show("Chat/VS/Racing has been restored.", "Chat/VS/Racing Enabled");
        break;
    case 130413:
        state_.setSkinSpecial(true);
        state_.setRanking(0);
        show(pleaseEmail("Ranking now 0 due to cheating. Please email ", " to fix."), "Cheating Detected");
        break;
    case 130414:
        state_.setSkinPowder(true);
        show(vsBlockedText(), "VS Blocked");
        break;
    case 130415:
        state_.setMyFacebookName(std::string());
        show("Your current name is not allow or already taken. You will be asked to pick a new one when you click "
             "play.",
             "Change Nick Name");
        break;
    case 130416: state_.setCash(plusCapped(state_.getCash(), 22)); break;
    case 130417: state_.setCash(plusCapped(state_.getCash(), 220)); break;
    case 130418: state_.setCoins(plusCapped(state_.getCoins(), 400)); break;
    case 130419: state_.setCoins(plusCapped(state_.getCoins(), 4000)); break;
    case 130420: state_.setRanking(plusCapped(state_.getRanking(), 1000)); break;
    case 130421: state_.setRanking(plusCapped(state_.getRanking(), 10000)); break;
    case 130422:
        state_.setSkinUltimate(true);
        show(pleaseEmail("Racing has been disabled due to abuse. Please email ", " to re-enable."),
             "Racing Blocked");
        break;
    case 130455:
        state_.setIsMod(true);
        show("With great power comes great responsibility. Chat bans are 10min, 24hr and perm. Each report raises "
             "ban level. Bans reset at specified time. You see all chat messages.",
             "You are a Moderator");
        break;
    case 130456:
        state_.setIsMod(false);
        show("Sorry!", "You are no longer a Moderator");
        break;
    case 130457: state_.setPlays(plusCapped(state_.getPlays(), 10000)); break;
    case 130458: state_.setPlays(0); break;
    default:
        return;
    }
    engine::log("moderation: command %d applied", code);
    hooks_.save();
}

void ChatModeration::count(const std::string& reported, const std::string& reporter, int value, bool ownReport,
                           bool specialSender) {
    // A reporter already on record for opening an entry adds no further weight, whatever the
    // reported name, unless the report is the player's own.
    if (!ownReport && isFirstReporter(reporter)) {
        return;
    }
    matchListSizes();
    const int index = indexOfReported(reported);
    if (index >= 0) {
        // A plain repeat adds 1, an own or special one 11, and one that is both 21.
        counts_[index] += 1 + (specialSender ? 10 : 0) + (ownReport ? 10 : 0);
        reportedByMe_[index] = reportedByMe_[index] || ownReport;
        hooks_.refresh();
        return;
    }
    // A first report weighs 1 below kCommandThreshold and 2 from there up; own and special ones
    // weigh 10 and so pass the hiding limit at once.
    int first = 2;
    if (ownReport || specialSender) {
        first = 10;
    } else if (value < kCommandThreshold) {
        first = 1;
    }
    state_.getReportedNames()->push_back(reported);
    state_.getReportedBy()->push_back(reporter);
    counts_.push_back(first);
    reportedByMe_.push_back(ownReport);
    hooks_.refresh();
}

void ChatModeration::matchListSizes() {
    // Names that entered the lists elsewhere carry no weight yet.
    const size_t size = state_.getReportedNames()->size();
    counts_.resize(size, 0);
    reportedByMe_.resize(size, false);
    state_.getReportedBy()->resize(size);
}

int ChatModeration::indexOfReported(const std::string& name) const {
    const std::vector<std::string>& names = *state_.getReportedNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ChatModeration::isFirstReporter(const std::string& reporter) const {
    const std::vector<std::string>& by = *state_.getReportedBy();
    return std::find(by.begin(), by.end(), reporter) != by.end();
}

bool ChatModeration::shouldIgnore(const std::string& name) const {
    const std::string nickname = PlayerName::asSent(state_.getMyFacebookName());
    if (name == nickname || state_.getIsMod()) {
        return false;
    }
    const std::vector<std::string>& names = *state_.getReportedNames();
    // The scan goes on past a match that is too light, so a later entry of the same name can still
    // hide it. Plain reports of weight 1 hide a sender from the fourth on, since a sum of 3 does
    // not exceed the limit.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name) {
            continue;
        }
        const bool mine = i < reportedByMe_.size() && reportedByMe_[i];
        const int weight = i < counts_.size() ? counts_[i] : 0;
        if (mine || weight > 3) {
            return true;
        }
    }
    return false;
}

int ChatModeration::reportCount(const std::string& name) const {
    const int index = indexOfReported(name);
    return index >= 0 && static_cast<size_t>(index) < counts_.size() ? counts_[index] : 0;
}

void ChatModeration::show(const std::string& text, const std::string& title) {
    hooks_.messageBox(text, title);
}

std::string ChatModeration::chatBlockedText() const {
    return pleaseEmail("Chat has been disabled due to abuse. Please email ", " to re-enable.");
}

std::string ChatModeration::vsBlockedText() const {
    return pleaseEmail("VS has been disabled due to abuse. Please email ", " to re-enable.");
}

std::string ChatModeration::pleaseEmail(const std::string& before, const std::string& after) const {
    return before + hooks_.supportAddress() + after;
}
