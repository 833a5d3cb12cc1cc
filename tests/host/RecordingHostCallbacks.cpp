/*
 * Turns each callback into one line of text, such as "liveData(w|hi,world)", and appends it to
 * calls, so a test can compare a whole sequence of callbacks at once. The small helpers above the
 * methods give flags, numbers and lists a fixed spelling. Callbacks that return something answer
 * with a field the test can set, and liveData can also run a hook.
 */
#include "tests/host/RecordingHostCallbacks.h"

#include <cstdio>

namespace {

std::string flag(bool value) { return value ? "true" : "false"; }

// %g keeps six significant digits and drops trailing zeros: 61.5 gives "61.5" where std::to_string
// would give "61.500000", and 1234567 gives "1.23457e+06". Values that differ further down look
// the same in the record.
std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Items are joined with a bar because commas already separate the arguments: two items give
// "[1|2]", none gives "[]".
std::string list(const std::vector<std::string>& items) {
    std::string joined = "[";
    for (size_t i = 0; i < items.size(); ++i) joined += (i ? "|" : "") + items[i];
    return joined + "]";
}

}  // namespace

// Arguments are written as they are, without escaping. A message with commas, such as "f,3,61.5"
// on channel "a", becomes "liveData(f,3,61.5,a)", so expected texts have to be spelled the same
// way.
void RecordingHostCallbacks::record(const std::string& method, const std::vector<std::string>& args) {
    std::string line = method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
    calls.push_back(line + ")");
}

void RecordingHostCallbacks::callRandSend() { record("callRandSend"); }
void RecordingHostCallbacks::callRandComplete() { record("callRandComplete"); }
void RecordingHostCallbacks::liveData(const std::string& message, const std::string& channel) {
    record("liveData", {message, channel});
    // The line is recorded before the hook runs, so callbacks set off by the hook follow it in
    // calls. Calling an empty std::function would throw, hence the check.
    if (onLiveData) onLiveData(message, channel);
}
void RecordingHostCallbacks::connectedToChannel(const std::string& channel) {
    record("connectedToChannel", {channel});
}
void RecordingHostCallbacks::setGameCenterName(const std::string& name, bool f) {
    record("setGameCenterName", {name, flag(f)});
}
void RecordingHostCallbacks::setChatText(const std::string& text) { record("setChatText", {text}); }
void RecordingHostCallbacks::giveCrystals(int amount, bool isPurchase) {
    record("giveCrystals", {std::to_string(amount), flag(isPurchase)});
}
void RecordingHostCallbacks::tapPoints(int total) { record("tapPoints", {std::to_string(total)}); }
bool RecordingHostCallbacks::facebookLoggedIn() {
    record("facebookLoggedIn");
    // The answer comes from a field, so a test decides what the caller sees; the question itself
    // is recorded too.
    return loggedIn;
}
void RecordingHostCallbacks::setMatch(const std::string& name, const std::string& id, int scoreB, int scoreA,
                                      const std::string& text) {
    // Arguments are recorded in the order of the signature, which has scoreB before scoreA;
    // expected lines must follow that.
    record("setMatch", {name, id, std::to_string(scoreB), std::to_string(scoreA), text});
}
void RecordingHostCallbacks::submitRace(const std::string& name, const std::string& id, const std::string& textA,
                                        const std::string& textB, int raceId, float valueC, float valueB) {
    // valueC stands before valueB here. The floats are widened to double, and six digits hide the
    // rounding this brings: 0.1f is written as "0.1".
    record("submitRace", {name, id, textA, textB, std::to_string(raceId), number(valueC), number(valueB)});
}
void RecordingHostCallbacks::friendResult(int count, const std::vector<std::string>& ids,
                                          const std::vector<std::string>& names) {
    // The count is recorded as passed in and not taken from the lists, so a count that disagrees
    // with them shows up in the line.
    record("friendResult", {std::to_string(count), list(ids), list(names)});
}
void RecordingHostCallbacks::report() { record("report"); }
void RecordingHostCallbacks::acceptInvite(bool isRevenge, const std::string& id) {
    record("acceptInvite", {flag(isRevenge), id});
}
void RecordingHostCallbacks::ignoreInvite(bool isRevenge, const std::string& id) {
    record("ignoreInvite", {flag(isRevenge), id});
}
void RecordingHostCallbacks::setFBNameAndID(const std::string& nickname, const std::string& id,
                                            const std::string& fullName) {
    record("setFBNameAndID", {nickname, id, fullName});
}
void RecordingHostCallbacks::abBotPercent(double share) { record("abBotPercent", {number(share)}); }
void RecordingHostCallbacks::abMinPlaysForAd(int count) { record("abMinPlaysForAd", {std::to_string(count)}); }
void RecordingHostCallbacks::abRaceCostWin(const std::string& values) { record("abRaceCostWin", {values}); }
void RecordingHostCallbacks::abShopPricing(const std::string& values) { record("abShopPricing", {values}); }
void RecordingHostCallbacks::abLevelLocking(const std::string& values) { record("abLevelLocking", {values}); }
int RecordingHostCallbacks::abGetUserID() {
    record("abGetUserID");
    // Returns the field set by the test; abSetUserID records its argument and leaves this field
    // alone.
    return userId;
}
void RecordingHostCallbacks::abSetUserID(int id) { record("abSetUserID", {std::to_string(id)}); }
void RecordingHostCallbacks::abLoadCache() { record("abLoadCache"); }
