#pragma once

#include <string>
#include <vector>

class SettingsStore;

// Single-player level results, friend challenge records and the player's
// friend ids, all kept as plain entries of the main settings store (they reach
// the disk with its next flush).
class CommonScoreManager {
public:
    static constexpr int kMaxFriends = 1000;
    static constexpr int kMaxMatches = 100;
    static constexpr int kLevelsPerWorld = 15;
    static constexpr int kLevelsPerPart = 5;
    static constexpr int kInviteBonusCoins = 10000;

    struct MatchRecord {
        std::string id;
        std::string name;
        std::string detail;
        int scoreA = 0;
        int scoreB = 0;
        int state = 0;
    };

    struct RaceRecord {
        std::string id;
        std::string name;
        float valueA = 0;
        float valueB = 0;
        int countA = 0;
        int countB = 0;
        float valueC = 0;
        int raceId = 0;
        std::string textA;
        std::string textB;
        int state = 0;
    };

    static CommonScoreManager* sharedManager();
    virtual ~CommonScoreManager() = default;

    void initScores() {}
    virtual void updateWorldAndGameStarAchievements(int world) {}

    int getHighScoreForLevel(int level) const;
    int getLevelHighStars(int level) const;
    int getWorldHighScore(int world) const;
    int getWorldHighStars(int world) const;
    // The sum of the best scores of the five levels of a part (5p-4 to 5p).
    int getPartHighScore(int part) const;
    void submitLocalScore(int score, int world, int level, int stars);

    void setFriends(const std::vector<std::string>& ids);
    int getNumberOfFriends() const;
    bool getFriend(int index, std::string& id) const;

    void submitMatch(const std::string& id, const std::string& name, const std::string& detail, int scoreA,
                     int scoreB);
    void submitRace(const std::string& id, const std::string& name, const std::string& textA,
                    const std::string& textB, int raceId, float valueC, float valueB);

    int getNumberOfMatches() const;
    bool getMatch(int index, MatchRecord& record) const;
    void setMatch(int index, const MatchRecord& record);
    void addNewMatch(const MatchRecord& record);
    bool getRace(int index, RaceRecord& record) const;
    void setRace(int index, const RaceRecord& record);
    void addNewRace(const RaceRecord& record);
    // Removes record index, moving the later ones down one place; false when there is no such record.
    bool deleteMatch(int index);
    // The first race record of that friend id and its index, or -1 when there is none.
    int getRaceByFriendId(const std::string& id, RaceRecord& record) const;
    // A won challenge: the one-time invite bonus (10000 coins) when the invite was asked and
    // not yet paid, then a match record in state 0.
    void submitWin(const std::string& id, const std::string& name, const std::string& detail, int scoreA,
                   int scoreB);

private:
    static SettingsStore* store();
    // The ";" separated fields of the match or race stored in slot index; false (logged) when the slot is empty.
    static bool storedMatchFields(int index, std::vector<std::string>& fields);
};
