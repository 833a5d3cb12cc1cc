#pragma once

#include <cstddef>
#include <string>

// Players' names as every screen and chat list shows them.
class PlayerName {
public:
    // Longest name a screen shows; longer names (received or typed) are cut.
    static constexpr size_t kMaxLength = 19;

    // The name cut to kMaxLength characters, never inside a UTF-8 character.
    static std::string cap(const std::string& name);
    // The name as live messages carry it (and receivers compare it): the
    // field separators of the messages (",", "@") and line breaks become
    // blanks, so a name never adds or splits fields.
    static std::string asSent(const std::string& name);
};
