#pragma once

#include <string>

// Builds the text of every live message but the position message. A message
// is one line of at most kMaxLength bytes; a builder answers the empty text
// when its message would not fit (chat texts are cut to fit instead). A text
// never adds or splits fields: its separators and line breaks become blanks,
// and a name loses both separators, so it reads the same in every message.
class LiveMessageFormat {
public:
    static constexpr int kVersion = 3;
    static constexpr size_t kMaxLength = 255;
    static constexpr char kSeparator = ',';
    static constexpr char kChatSeparator = '@';

    // text as one field of a message with that separator (names go as
    // PlayerName::asSent makes them).
    static std::string field(const std::string& text, char separator = kSeparator);

    static std::string lobbyRand(int goalTime, int number);
    // The full name is appended only when withFullName is set (friend rooms).
    static std::string join(const std::string& clientId, int liveID, const std::string& name, int driver,
                            int car, int wheel, int trophies, int fire, bool withFullName,
                            const std::string& fullName);
    static std::string ready(int liveID, double syncedTime);
    static std::string startGame(double startTime);
    static std::string loadLevel(int level);
    static std::string endGame(int liveID, double finishTime);
    static std::string world(const std::string& facebookId, const std::string& displayName, int trophies,
                             int driver, const std::string& nickname);
    static std::string worldReply(const std::string& facebookId, const std::string& displayName,
                                  int trophies, int driver);
    // World chat ("c") or race chat ("b").
    static std::string chat(bool race, const std::string& nickname, int trophies, int driver,
                            const std::string& text);
    static std::string report(const std::string& reported, const std::string& reporter, int value);
    static std::string invite(const std::string& friendId, const std::string& inviterId,
                              const std::string& inviterName);
    static std::string revengeInvite(const std::string& nickname, int room, const std::string& challenger);
    static std::string declinedBusy(const std::string& id, const std::string& nickname, int secondsBusy);
    static std::string declinedRejected(const std::string& id, const std::string& nickname);
    static std::string weapon(int weapon, int senderID);
    static std::string missile(int senderID, int targetID, bool stinger);

private:
    static std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
};
