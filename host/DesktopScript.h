#pragma once

#include <string>
#include <vector>

namespace host {

// Timed events for reproducible runs, one per line: "at FRAME EVENT ARGS".
// Blank lines and lines starting with "#" are skipped. Arguments are
// separated by blanks; a text in double quotes may hold blanks, \" and \\.
class DesktopScript {
public:
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, Tilt, Background, Foreground, Screenshot, Callback, Quit };

    struct Event {
        long frame = 0;
        Kind kind = Kind::Quit;
        int touchId = 0;
        // Touch: window pixels, y down. Tilt: x, y, z.
        double x = 0, y = 0, z = 0;
        // Screenshot: the file. Callback: the native name.
        std::string text;
        // Callback: its arguments.
        std::vector<std::string> args;
    };

    // The blank-separated words of a text, quoted texts as one word; false
    // with a reason for an unclosed quote.
    static bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error);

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
