#pragma once

#include <string>

namespace host {

// One thing the messaging service hands the game: a message on a channel, or
// the confirmation that a join of a channel took effect.
struct LiveEvent {
    enum class Kind { Message, Connected };

    Kind kind = Kind::Message;
    std::string channel;
    std::string message;
};

}  // namespace host
