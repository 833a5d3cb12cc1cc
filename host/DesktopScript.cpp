#include "host/DesktopScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace host {

namespace {

struct EventName {
    const char* name;
    DesktopScript::Kind kind;
};

const EventName kEvents[] = {
    {"touch-began", DesktopScript::Kind::TouchBegan},
    {"touch-moved", DesktopScript::Kind::TouchMoved},
    {"touch-ended", DesktopScript::Kind::TouchEnded},
    {"tilt", DesktopScript::Kind::Tilt},
    {"background", DesktopScript::Kind::Background},
    {"foreground", DesktopScript::Kind::Foreground},
    {"quit", DesktopScript::Kind::Quit},
};

bool isSkipped(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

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
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool DesktopScript::parseLine(const std::string& line, Event& event, std::string& error) const {
    std::istringstream words(line);
    std::string at;
    std::string name;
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
    std::string extra;
    if (words >> extra) {
        error = "unexpected " + extra;
        return false;
    }
    return true;
}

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
