#pragma once

#include <string>
#include <vector>

namespace host {

// Timed events for reproducible runs, one per line: "at FRAME EVENT ARGS".
// Blank lines and lines starting with "#" are skipped.
class DesktopScript {
public:
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, Tilt, Background, Foreground, Quit };

    struct Event {
        long frame = 0;
        Kind kind = Kind::Quit;
        int touchId = 0;
        // Touch: window pixels, y down. Tilt: x, y, z.
        double x = 0, y = 0, z = 0;
    };

    // False with "line N: ..." in error when a line is malformed.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The events of one frame, in file order.
    std::vector<Event> eventsAt(long frame) const;
    const std::vector<Event>& events() const { return events_; }

private:
    bool parseLine(const std::string& line, Event& event, std::string& error) const;

    std::vector<Event> events_;
};

}  // namespace host
