/*
 * Keeps the text of published messages in order, drops their channel, and counts them by first
 * character.
 */
#include "tests/ghosts/GhostLiveServices.h"

void GhostLiveServices::publish(const std::string& message, const std::string&) {
    sent.push_back(message);
}

int GhostLiveServices::countSent(char type) const {
    int count = 0;
    for (const std::string& message : sent) {
        if (!message.empty() && message[0] == type) ++count;
    }
    return count;
}
