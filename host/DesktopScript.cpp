/*
 * Turns script text into a list of events sorted by frame, which callers then query one frame at a
 * time. load hands the text of a file to parse, which passes each line that is not skipped to
 * parseLine; that finds the event name in kEvents and reads the arguments its kind needs. One bad
 * line fails the whole script and leaves the list empty, so a script is never kept in part.
 */
#include "host/DesktopScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/DesktopCallbackCall.h"

namespace host {

namespace {

struct EventName {
    const char* name;
    DesktopScript::Kind kind;
};

// A new event needs its entry here; if it takes arguments, parseLine must read them too, or its
// check for extra words refuses the line.
const EventName kEvents[] = {
    {"touch-began", DesktopScript::Kind::TouchBegan},
    {"touch-moved", DesktopScript::Kind::TouchMoved},
    {"touch-ended", DesktopScript::Kind::TouchEnded},
    {"tilt", DesktopScript::Kind::Tilt},
    {"background", DesktopScript::Kind::Background},
    {"foreground", DesktopScript::Kind::Foreground},
    {"screenshot", DesktopScript::Kind::Screenshot},
    {"callback", DesktopScript::Kind::Callback},
    {"quit", DesktopScript::Kind::Quit},
};

// Only a "#" that comes first makes a comment: "at 5 quit # done" fails with "unexpected #".
// Counting \r as a blank skips the empty lines of files with CRLF endings.
bool isSkipped(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

// A quote opens a quoted text only at the start of a word: a "b c" gives the words a and b c,
// while ab"c d" gives ab"c and d". An empty pair of quotes gives an empty word. On failure, words
// keeps what was read before the unclosed quote.
bool DesktopScript::splitWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        if (i == text.size()) return true;
        std::string word;
        if (text[i] != '"') {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') word += text[i++];
            words.push_back(word);
            continue;
        }
        for (++i;; ++i) {
            if (i == text.size()) {
                error = "unclosed quote";
                return false;
            }
            if (text[i] == '"') break;
            // A backslash is dropped only before a quote or another backslash, so the one in
            // C:\dir stays.
            if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
            word += text[i];
        }
        // Steps over the closing quote. No blank has to follow it: "a"b gives the two words a and
        // b.
        ++i;
        words.push_back(word);
    }
}

bool DesktopScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

bool DesktopScript::parse(const std::string& text, std::string& error) {
    // Parsing replaces the events of an earlier script rather than adding to them.
    events_.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (isSkipped(line)) {
            continue;
        }
        Event event;
        std::string lineError;
        if (!parseLine(line, event, lineError)) {
            error = "line " + std::to_string(number) + ": " + lineError;
            events_.clear();
            return false;
        }
        events_.push_back(event);
    }
    // The sort has to be stable, since eventsAt promises file order within a frame: lines for
    // frames 30, 10, 30 become 10, the first 30, the second 30.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool DesktopScript::parseLine(const std::string& line, Event& event, std::string& error) const {
    std::istringstream words(line);
    std::string at;
    std::string name;
    // A frame that is not a number or does not fit a long fails the extraction, so it is refused
    // here along with negative ones. Frame 0 is allowed.
    if (!(words >> at >> event.frame) || at != "at" || event.frame < 0) {
        error = "expected \"at FRAME EVENT\"";
        return false;
    }
    if (!(words >> name)) {
        error = "missing event";
        return false;
    }
    const EventName* known = nullptr;
    for (const EventName& candidate : kEvents) {
        if (name == candidate.name) {
            known = &candidate;
        }
    }
    if (!known) {
        error = "unknown event " + name;
        return false;
    }
    event.kind = known->kind;
    if (known->kind == Kind::Screenshot || known->kind == Kind::Callback) {
        std::string rest;
        // Takes the rest of the line whole, because >> would split quoted texts at their blanks.
        // With nothing after the name, rest is empty and the check for missing arguments reports
        // it.
        std::getline(words, rest);
        std::vector<std::string> args;
        if (!splitWords(rest, args, error)) return false;
        if (args.empty()) {
            error = name + (known->kind == Kind::Screenshot ? " wants FILE" : " wants NAME ARGS...");
            return false;
        }
        event.text = args.front();
        args.erase(args.begin());
        if (known->kind == Kind::Screenshot && !args.empty()) {
            error = "unexpected " + args.front();
            return false;
        }
        event.args = args;
        // Callback arguments are checked while parsing, so a bad call is reported with its line
        // number before any event is run.
        return known->kind == Kind::Screenshot || DesktopCallbackCall::check(event.text, event.args, error);
    }
    if (known->kind == Kind::TouchBegan || known->kind == Kind::TouchMoved || known->kind == Kind::TouchEnded) {
        if (!(words >> event.touchId >> event.x >> event.y)) {
            error = name + " wants ID X Y";
            return false;
        }
    } else if (known->kind == Kind::Tilt) {
        if (!(words >> event.x >> event.y >> event.z)) {
            error = name + " wants X Y Z";
            return false;
        }
    }
    // Reached by every kind but screenshot and callback, which have returned above: "at 60 quit
    // now" fails with "unexpected now".
    std::string extra;
    if (words >> extra) {
        error = "unexpected " + extra;
        return false;
    }
    return true;
}

// Looks through the whole list and returns copies; a frame without events gives an empty list.
std::vector<DesktopScript::Event> DesktopScript::eventsAt(long frame) const {
    std::vector<Event> due;
    for (const Event& event : events_) {
        if (event.frame == frame) {
            due.push_back(event);
        }
    }
    return due;
}

}  // namespace host
