/*
 * Turns live events into single-line texts made of a letter for the kind of message followed by
 * its values. The builders clean ids with field and names with PlayerName::asSent, then pass
 * everything to format, which enforces the length limit and gives an empty text on failure.
 * Callers must therefore check for an empty result before sending. Chat differs: it separates with
 * @, so commas survive in what players write, and it shortens the text to the space left.
 */
#include "Classes/live/LiveMessageFormat.h"

#include <cstdarg>
#include <cstdio>

#include "Classes/app/PlayerName.h"
#include "engine/Log.h"

namespace {

// missile() writes this where weapon() writes its weapon number, so both messages start alike and
// missiles carry two values more.
constexpr int kMissileWeapon = 1;

// Longest prefix of text of at most maxBytes that does not end inside a
// UTF-8 sequence.
std::string cutUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    size_t end = maxBytes;
    // text[end] is the first byte left out; while it is a continuation byte (10xxxxxx) the cut
    // would split a character. With bytes 61 62 C3 A9 and a limit of 3, A9 moves the cut back to
    // 2, C3 stops it, and "ab" remains.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

// Swaps byte for byte, so the length stays the same, and UTF-8 text survives because the bytes of
// its longer sequences are never ASCII. Only the given separator is replaced: "a,b" becomes "a b",
// but an @ stays in a comma field.
std::string LiveMessageFormat::field(const std::string& text, char separator) {
    std::string clean = text;
    for (char& c : clean) {
        if (c == separator || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return clean;
}

std::string LiveMessageFormat::format(const char* pattern, ...) {
    char buffer[kMaxLength + 1];
    va_list args;
    va_start(args, pattern);
    const int written = vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, so 255 still fits and 256 means
    // it was cut. A cut message would lose fields, so it is dropped whole. A negative result is a
    // formatting error.
    if (written < 0 || static_cast<size_t>(written) > kMaxLength) {
        engine::log("live message too long (%d bytes), not sent", written);
        return std::string();
    }
    return std::string(buffer, static_cast<size_t>(written));
}

std::string LiveMessageFormat::lobbyRand(int goalTime, int number) {
    // Unlike the other messages, this one has a blank after each comma: "r, 30, 7".
    return format("r, %d, %d", goalTime, number);
}

std::string LiveMessageFormat::join(const std::string& clientId, int liveID, const std::string& name,
                                    int driver, int car, int wheel, int trophies, int fire,
                                    bool withFullName, const std::string& fullName) {
    // The full name comes last, as an eleventh field, so the ten before it keep their places in
    // both forms.
    if (withFullName) {
        return format("j,%d,%s,%d,%s,%d,%d,%d,%d,%d,%s", kVersion, field(clientId).c_str(), liveID,
                      PlayerName::asSent(name).c_str(), driver, car, wheel, trophies, fire,
                      PlayerName::asSent(fullName).c_str());
    }
    return format("j,%d,%s,%d,%s,%d,%d,%d,%d,%d", kVersion, field(clientId).c_str(), liveID,
                  PlayerName::asSent(name).c_str(), driver, car, wheel, trophies, fire);
}

std::string LiveMessageFormat::ready(int liveID, double syncedTime) {
    // %f writes six decimals, so 12.5 for player 2 gives "l,2,12.500000". The C locale must use a
    // point as decimal mark, as a comma would add a field.
    return format("l,%d,%f", liveID, syncedTime);
}

std::string LiveMessageFormat::startGame(double startTime) {
    return format("s,%f", startTime);
}

std::string LiveMessageFormat::loadLevel(int level) {
    return format("z,%d", level);
}

std::string LiveMessageFormat::endGame(int liveID, double finishTime) {
    return format("f,%d,%f", liveID, finishTime);
}

std::string LiveMessageFormat::world(const std::string& facebookId, const std::string& displayName,
                                     int trophies, int driver, const std::string& nickname) {
    return format("w,%s,%s,%d,%d,%s", field(facebookId).c_str(), PlayerName::asSent(displayName).c_str(), trophies,
                  driver, PlayerName::asSent(nickname).c_str());
}

// Has the fields of world() in the same order, but without the nickname at the end.
std::string LiveMessageFormat::worldReply(const std::string& facebookId, const std::string& displayName,
                                          int trophies, int driver) {
    return format("y,%s,%s,%d,%d", field(facebookId).c_str(), PlayerName::asSent(displayName).c_str(), trophies,
                  driver);
}

std::string LiveMessageFormat::chat(bool race, const std::string& nickname, int trophies, int driver,
                                    const std::string& text) {
    const std::string head = format("%c@%d@%s@%d@%d@", race ? 'b' : 'c', kVersion,
                                    PlayerName::asSent(nickname).c_str(), trophies, driver);
    // Empty means format failed; a head of 255 bytes or more leaves no room for text. A head like
    // "c@3@Bob@120@4@" takes 14 bytes and leaves 241.
    if (head.empty() || head.size() >= kMaxLength) {
        return std::string();
    }
    return head + cutUtf8(field(text, kChatSeparator), kMaxLength - head.size());
}

std::string LiveMessageFormat::report(const std::string& reported, const std::string& reporter, int value) {
    return format("e,%d,%s,%s,%d", kVersion, PlayerName::asSent(reported).c_str(),
                  PlayerName::asSent(reporter).c_str(), value);
}

std::string LiveMessageFormat::invite(const std::string& friendId, const std::string& inviterId,
                                      const std::string& inviterName) {
    return format("i,%s,%s,%s", field(friendId).c_str(), field(inviterId).c_str(),
                  PlayerName::asSent(inviterName).c_str());
}

std::string LiveMessageFormat::revengeInvite(const std::string& nickname, int room,
                                             const std::string& challenger) {
    return format("m,%s,%d,%s", PlayerName::asSent(nickname).c_str(), room, PlayerName::asSent(challenger).c_str());
}

// The 0 after the nickname marks the busy form, and the seconds follow it: "d,3,id,name,0,45".
// declinedRejected writes 1 there and ends.
std::string LiveMessageFormat::declinedBusy(const std::string& id, const std::string& nickname,
                                            int secondsBusy) {
    return format("d,%d,%s,%s,%d,%d", kVersion, field(id).c_str(), PlayerName::asSent(nickname).c_str(), 0,
                  secondsBusy);
}

std::string LiveMessageFormat::declinedRejected(const std::string& id, const std::string& nickname) {
    return format("d,%d,%s,%s,%d", kVersion, field(id).c_str(), PlayerName::asSent(nickname).c_str(), 1);
}

std::string LiveMessageFormat::weapon(int weapon, int senderID) {
    return format("a,%d,%d,%d", kVersion, weapon, senderID);
}

// Sender 2 firing a stinger at target 4 gives "a,3,1,2,4,1".
std::string LiveMessageFormat::missile(int senderID, int targetID, bool stinger) {
    return format("a,%d,%d,%d,%d,%d", kVersion, kMissileWeapon, senderID, targetID, stinger ? 1 : 0);
}
