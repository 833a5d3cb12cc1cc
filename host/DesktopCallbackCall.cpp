/*
 * Turns a callback name and its script words into a call on HostCallbacks. One table row per
 * callback holds the name, the argument kinds and a lambda that converts the words and makes the
 * call. check looks up the row and tests the words against the kinds; invoke runs check first and
 * calls the lambda only when it passed. The converters report no errors of their own, so they
 * depend on that order.
 */
#include "host/DesktopCallbackCall.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/HostCallbacks.h"

namespace host {

namespace {

using Args = std::vector<std::string>;

// Argument kinds: s text, i int, b flag, d double, f float, l string array.
struct Native {
    const char* name;
    // One letter for each argument, so the length of the text is also the argument count that
    // check demands before call may index its words.
    const char* kinds;
    void (*call)(HostCallbacks&, const Args&);
};

// Bad input is not noticed here: a word without digits would give 0. fits has already refused such
// words and values outside int, so the cast loses nothing.
int toInt(const std::string& word) { return static_cast<int>(std::strtol(word.c_str(), nullptr, 10)); }
bool toBool(const std::string& word) { return word == "true"; }
double toDouble(const std::string& word) { return std::strtod(word.c_str(), nullptr); }

// An empty word is an empty list, not a list with one empty text. Otherwise empty parts are kept:
// "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
std::vector<std::string> toList(const std::string& word) {
    std::vector<std::string> items;
    if (word.empty()) return items;
    size_t start = 0;
    for (size_t comma; (comma = word.find(',', start)) != std::string::npos; start = comma + 1) {
        items.push_back(word.substr(start, comma - start));
    }
    items.push_back(word.substr(start));
    return items;
}

// The whole word must be used up: "12x" leaves end at the x and is refused. errno is cleared first
// because strtol and strtod set it on a range error but never reset it.
bool fits(char kind, const std::string& word) {
    char* end = nullptr;
    errno = 0;
    switch (kind) {
        case 'i': {
            const long value = std::strtol(word.c_str(), &end, 10);
            // Where long is wider than int, 3000000000 parses without an error, and only the
            // comparison with INT_MAX refuses it.
            return !word.empty() && *end == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX;
        }
        case 'd':
        case 'f': {
            const double value = std::strtod(word.c_str(), &end);
            // strtod also accepts "inf" and "nan", so the value itself has to be tested.
            return !word.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
        }
        case 'b':
            return word == "true" || word == "false";
        default:
            return true;
    }
}

// Each letter must agree with the conversion its lambda applies at the same index: in "ssiis" the
// letters at 2 and 3 are i, and a[2] and a[3] go through toInt. For "ill" the words "3", "a,b" and
// "" arrive as 3, a list of two and an empty list. Names must stay unique, as find returns the
// first match.
const Native kNatives[] = {
    {"nativeCallRandSend", "", [](HostCallbacks& c, const Args&) { c.callRandSend(); }},
    {"nativeCallRandComplete", "", [](HostCallbacks& c, const Args&) { c.callRandComplete(); }},
    {"nativeLiveData", "ss", [](HostCallbacks& c, const Args& a) { c.liveData(a[0], a[1]); }},
    {"nativeConnectedToChannel", "s", [](HostCallbacks& c, const Args& a) { c.connectedToChannel(a[0]); }},
    {"nativeSetGameCenterName", "sb", [](HostCallbacks& c, const Args& a) { c.setGameCenterName(a[0], toBool(a[1])); }},
    {"nativeSetChatText", "s", [](HostCallbacks& c, const Args& a) { c.setChatText(a[0]); }},
    {"nativeGiveCrystals", "ib", [](HostCallbacks& c, const Args& a) { c.giveCrystals(toInt(a[0]), toBool(a[1])); }},
    {"nativeTapPoints", "i", [](HostCallbacks& c, const Args& a) { c.tapPoints(toInt(a[0])); }},
    {"nativeFacebookLoggedIn", "", [](HostCallbacks& c, const Args&) { c.facebookLoggedIn(); }},
    {"nativeSetMatch", "ssiis",
     [](HostCallbacks& c, const Args& a) { c.setMatch(a[0], a[1], toInt(a[2]), toInt(a[3]), a[4]); }},
    {"nativeSubmitRace", "ssssiff",
     [](HostCallbacks& c, const Args& a) {
         c.submitRace(a[0], a[1], a[2], a[3], toInt(a[4]), static_cast<float>(toDouble(a[5])),
                      static_cast<float>(toDouble(a[6])));
     }},
    {"nativeFriendResult", "ill",
     [](HostCallbacks& c, const Args& a) { c.friendResult(toInt(a[0]), toList(a[1]), toList(a[2])); }},
    {"nativeReport", "", [](HostCallbacks& c, const Args&) { c.report(); }},
    {"nativeAcceptInvite", "bs", [](HostCallbacks& c, const Args& a) { c.acceptInvite(toBool(a[0]), a[1]); }},
    {"nativeIgnoreInvite", "bs", [](HostCallbacks& c, const Args& a) { c.ignoreInvite(toBool(a[0]), a[1]); }},
    {"nativeSetFBNameAndID", "sss", [](HostCallbacks& c, const Args& a) { c.setFBNameAndID(a[0], a[1], a[2]); }},
    {"nativeABBotPercent", "d", [](HostCallbacks& c, const Args& a) { c.abBotPercent(toDouble(a[0])); }},
    {"nativeABMinPlaysForAd", "i", [](HostCallbacks& c, const Args& a) { c.abMinPlaysForAd(toInt(a[0])); }},
    {"nativeABRaceCostWin", "s", [](HostCallbacks& c, const Args& a) { c.abRaceCostWin(a[0]); }},
    {"nativeABShopPricing", "s", [](HostCallbacks& c, const Args& a) { c.abShopPricing(a[0]); }},
    {"nativeABLevelLocking", "s", [](HostCallbacks& c, const Args& a) { c.abLevelLocking(a[0]); }},
    {"nativeABGetUserID", "", [](HostCallbacks& c, const Args&) { c.abGetUserID(); }},
    {"nativeABSetUserID", "i", [](HostCallbacks& c, const Args& a) { c.abSetUserID(toInt(a[0])); }},
    {"nativeABLoadCache", "", [](HostCallbacks& c, const Args&) { c.abLoadCache(); }},
};

const Native* find(const std::string& name) {
    for (const Native& native : kNatives) {
        if (name == native.name) return &native;
    }
    return nullptr;
}

// Words only the kinds that fits can refuse. Texts and lists take any word, so check does not get
// to the default for them; a new kind with a test of its own needs a case here too.
const char* kindName(char kind) {
    switch (kind) {
        case 'i': return "an integer";
        case 'd':
        case 'f': return "a number";
        case 'b': return "true or false";
        default: return "a text";
    }
}

}  // namespace

// Stops at the first problem and leaves error untouched on success. Arguments are counted from 1
// in the message: nativeGiveCrystals with "5" and "yes" gives "nativeGiveCrystals argument 2 wants
// true or false".
bool DesktopCallbackCall::check(const std::string& name, const Args& args, std::string& error) {
    const Native* native = find(name);
    if (!native) {
        error = "unknown callback " + name;
        return false;
    }
    const std::string kinds = native->kinds;
    if (args.size() != kinds.size()) {
        error = name + " wants " + std::to_string(kinds.size()) + " arguments, got " + std::to_string(args.size());
        return false;
    }
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!fits(kinds[i], args[i])) {
            error = name + " argument " + std::to_string(i + 1) + " wants " + kindName(kinds[i]);
            return false;
        }
    }
    return true;
}

bool DesktopCallbackCall::invoke(HostCallbacks& callbacks, const std::string& name, const Args& args,
                                 std::string& error) {
    if (!check(name, args, error)) return false;
    // The second lookup can't return null, since check has just found the same name in the
    // constant table.
    find(name)->call(callbacks, args);
    return true;
}

std::vector<std::string> DesktopCallbackCall::names() {
    std::vector<std::string> all;
    for (const Native& native : kNatives) all.push_back(native.name);
    return all;
}

}  // namespace host
