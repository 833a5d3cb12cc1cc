/*
 * Keeps level results, friend ids and challenge records as numbered entries in the settings store,
 * with no copy in memory, so each read goes back to the store. Friends and challenges form lists
 * without a stored length: a list ends at its first empty slot, and counting, appending and
 * deleting rely on that. A challenge is one text of fields joined by semicolons, written and
 * parsed in a fixed order. The submit methods sit on top: they look for an earlier record of the
 * same friend, then update it, leave it or append a new one.
 */
#include "Classes/app/CommonScoreManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StoreText.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"

namespace {

std::string numberedKey(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

std::string levelScoreKey(int level) {
    return numberedKey("a-", level);
}

std::string levelStarsKey(int level) {
    return numberedKey("b-", level);
}

std::string friendKey(int index) {
    return numberedKey("fid-", index);
}

// Matches and races share these slots and one count. The stored text has no mark of its kind, so a
// slot must be read with the getter that belongs to the setter that wrote it.
std::string matchKey(int index) {
    return numberedKey("match-", index);
}

// Record fields are separated by ";", so a text field cannot hold one.
std::string fieldText(const std::string& text) {
    // The change is one-way: an id "a;b" is stored as "a,b". A lookup must therefore pass the
    // wanted id through this function too before comparing it with a stored one.
    std::string field = text;
    for (char& c : field) {
        if (c == ';') {
            c = ',';
        }
    }
    return field;
}

std::string twoDecimals(float value) {
    // The largest float has 39 digits before the point, so with sign, decimals and terminator it
    // still fits in 64 bytes.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Empty fields are kept so that later ones hold their position: "a;;b" gives "a", "" and "b". A
// text without a separator gives one field.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return fields;
        }
        start = end + 1;
    }
}

// A record with fewer fields than expected reads as empty text for the absent ones instead of
// running past the vector. The result refers into the vector, so it must not outlive it.
const std::string& fieldAt(const std::vector<std::string>& fields, size_t index) {
    static const std::string empty;
    return index < fields.size() ? fields[index] : empty;
}

int intField(const std::vector<std::string>& fields, size_t index) {
    return StoreText::parseIntPrefix(fieldAt(fields, index));
}

float floatField(const std::vector<std::string>& fields, size_t index) {
    return std::strtof(fieldAt(fields, index).c_str(), nullptr);
}

// Levels are numbered from 1 across all worlds: world 1 starts at 15 * 1 - 14 = 1 and world 2 at
// 16.
int firstLevelOfWorld(int world) {
    return CommonScoreManager::kLevelsPerWorld * world - (CommonScoreManager::kLevelsPerWorld - 1);
}

// Stars are a mask of three separate bits, not a number: 5 (binary 101) counts as two stars.
int countStarBits(int stars) {
    return ((stars & 1) ? 1 : 0) + ((stars & 2) ? 1 : 0) + ((stars & 4) ? 1 : 0);
}

}  // namespace

CommonScoreManager* CommonScoreManager::sharedManager() {
    static CommonScoreManager* instance = new CommonScoreManager();
    return instance;
}

SettingsStore* CommonScoreManager::store() {
    return SettingsStore::sharedUserDefault();
}

int CommonScoreManager::getHighScoreForLevel(int level) const {
    return store()->getIntegerForKey(levelScoreKey(level), 0);
}

int CommonScoreManager::getLevelHighStars(int level) const {
    return store()->getIntegerForKey(levelStarsKey(level), 0);
}

int CommonScoreManager::getWorldHighScore(int world) const {
    int total = 0;
    const int first = firstLevelOfWorld(world);
    for (int level = first; level < first + kLevelsPerWorld; ++level) {
        total += getHighScoreForLevel(level);
    }
    return total;
}

int CommonScoreManager::getWorldHighStars(int world) const {
    int total = 0;
    const int first = firstLevelOfWorld(world);
    for (int level = first; level < first + kLevelsPerWorld; ++level) {
        total += countStarBits(getLevelHighStars(level));
    }
    return total;
}

int CommonScoreManager::getPartHighScore(int part) const {
    int total = 0;
    for (int level = kLevelsPerPart * part - (kLevelsPerPart - 1); level <= kLevelsPerPart * part; ++level) {
        total += getHighScoreForLevel(level);
    }
    return total;
}

void CommonScoreManager::submitLocalScore(int score, int world, int level, int stars) {
    // Only a higher score is written. A level without an entry reads as 0, so a first score of 0
    // stores nothing.
    if (getHighScoreForLevel(level) < score) {
        store()->setIntegerForKey(levelScoreKey(level), score);
    }
    const int storedStars = getLevelHighStars(level);
    // Stars add up over several plays: stored 1 and new 4 give 5. When the new mask brings no bit
    // that is not already stored, nothing is written.
    if ((stars & ~storedStars) != 0) {
        store()->setIntegerForKey(levelStarsKey(level), storedStars | stars);
    }
}

void CommonScoreManager::setFriends(const std::vector<std::string>& ids) {
    const int count = static_cast<int>(std::min<size_t>(ids.size(), kMaxFriends));
    for (int i = 0; i < count; ++i) {
        store()->setStringForKey(friendKey(i), ids[i]);
    }
    // The empty entry ends the list, hiding ids left over from a longer earlier one. A full list
    // of 1000 has no end mark and is bounded by kMaxFriends instead. An empty id inside the list
    // would also end it there.
    if (count < kMaxFriends) {
        store()->setStringForKey(friendKey(count), "");
    }
}

int CommonScoreManager::getNumberOfFriends() const {
    for (int i = 0; i < kMaxFriends; ++i) {
        if (store()->getStringForKey(friendKey(i), "").empty()) {
            return i;
        }
    }
    engine::log("ERROR END OF FRIENDS XML!");
    return kMaxFriends;
}

bool CommonScoreManager::getFriend(int index, std::string& id) const {
    id = store()->getStringForKey(friendKey(index), "");
    if (id.empty()) {
        engine::log("ERROR NO FRIEND FOUND");
        return false;
    }
    return true;
}

int CommonScoreManager::getNumberOfMatches() const {
    for (int i = 0; i < kMaxMatches; ++i) {
        if (store()->getStringForKey(matchKey(i), "").empty()) {
            return i;
        }
    }
    engine::log("ERROR END OF MATCHES!");
    return kMaxMatches;
}

bool CommonScoreManager::getMatch(int index, MatchRecord& record) const {
    std::vector<std::string> fields;
    // On failure the caller's record is left untouched.
    if (!storedMatchFields(index, fields)) {
        return false;
    }
    record.id = fieldAt(fields, 0);
    record.name = fieldAt(fields, 1);
    record.detail = fieldAt(fields, 2);
    record.scoreA = intField(fields, 3);
    record.scoreB = intField(fields, 4);
    record.state = intField(fields, 5);
    return true;
}

void CommonScoreManager::setMatch(int index, const MatchRecord& record) {
    // The field order must stay in step with getMatch. The separators make the text non-empty even
    // when all the names are empty, so a written slot always counts as used.
    const std::string text = fieldText(record.id) + ";" + fieldText(record.name) + ";" + fieldText(record.detail) +
                             ";" + std::to_string(record.scoreA) + ";" + std::to_string(record.scoreB) + ";" +
                             std::to_string(record.state);
    store()->setStringForKey(matchKey(index), text);
}

void CommonScoreManager::addNewMatch(const MatchRecord& record) {
    // The count is also the index of the first empty slot, so the record goes right behind the
    // last one.
    setMatch(getNumberOfMatches(), record);
}

bool CommonScoreManager::getRace(int index, RaceRecord& record) const {
    std::vector<std::string> fields;
    if (!storedMatchFields(index, fields)) {
        return false;
    }
    // These positions mirror the order in which setRace joins the fields; a change to one needs
    // the same change in the other, and records already stored keep the old order.
    record.id = fieldAt(fields, 0);
    record.name = fieldAt(fields, 1);
    record.valueA = floatField(fields, 2);
    record.valueB = floatField(fields, 3);
    record.countA = intField(fields, 4);
    record.countB = intField(fields, 5);
    record.valueC = floatField(fields, 6);
    record.raceId = intField(fields, 7);
    record.textA = fieldAt(fields, 8);
    record.textB = fieldAt(fields, 9);
    record.state = intField(fields, 10);
    return true;
}

void CommonScoreManager::setRace(int index, const RaceRecord& record) {
    // The three float values are rounded to two decimals here, so 12.346 comes back as 12.35.
    const std::string text = fieldText(record.id) + ";" + fieldText(record.name) + ";" + twoDecimals(record.valueA) +
                             ";" + twoDecimals(record.valueB) + ";" + std::to_string(record.countA) + ";" +
                             std::to_string(record.countB) + ";" + twoDecimals(record.valueC) + ";" +
                             std::to_string(record.raceId) + ";" + fieldText(record.textA) + ";" +
                             fieldText(record.textB) + ";" + std::to_string(record.state);
    store()->setStringForKey(matchKey(index), text);
}

bool CommonScoreManager::storedMatchFields(int index, std::vector<std::string>& fields) {
    const std::string text = store()->getStringForKey(matchKey(index), "");
    if (text.empty()) {
        engine::log("ERROR NO MATCH FOUND");
        return false;
    }
    fields = splitFields(text);
    return true;
}

void CommonScoreManager::addNewRace(const RaceRecord& record) {
    setRace(getNumberOfMatches(), record);
}

bool CommonScoreManager::deleteMatch(int index) {
    const int count = getNumberOfMatches();
    if (index < 0 || index >= count) {
        engine::log("ERROR NO MATCH FOUND");
        return false;
    }
    // Moves the raw texts, so it works for matches and races alike. With four records and index 1,
    // slot 2 goes to 1 and slot 3 to 2, and then slot 3 is emptied.
    for (int i = index; i + 1 < count; ++i) {
        store()->setStringForKey(matchKey(i), store()->getStringForKey(matchKey(i + 1), ""));
    }
    // The list ends at its first empty entry.
    store()->setStringForKey(matchKey(count - 1), "");
    return true;
}

int CommonScoreManager::getRaceByFriendId(const std::string& id, RaceRecord& record) const {
    const int count = getNumberOfMatches();
    for (int i = 0; i < count; ++i) {
        // Each slot examined overwrites the caller's record, so after a result of -1 it may hold
        // another friend's data and must not be used.
        if (getRace(i, record) && record.id == fieldText(id)) {
            return i;
        }
    }
    return -1;
}

void CommonScoreManager::submitWin(const std::string& id, const std::string& name, const std::string& detail,
                                   int scoreA, int scoreB) {
    GameApplication* app = GameApplication::sharedApplication();
    if (app && app->getInviteAsked() && !app->getInviteBonus()) {
        // The flag is set along with the payment, so later wins skip this block.
        app->setInviteBonus(true);
        app->setCoins(app->getCoins() + kInviteBonusCoins);
        engine::AudioEngine::shared()->playEffect("cash.wav");
    }
    addNewMatch(MatchRecord{id, name, detail, scoreA, scoreB, 0});
}

void CommonScoreManager::submitMatch(const std::string& id, const std::string& name, const std::string& detail,
                                     int scoreA, int scoreB) {
    if (scoreA == 0 && scoreB == 0) {
        engine::log("Error: Not a valid match");
        return;
    }
    const bool onlyA = scoreA != 0 && scoreB == 0;
    const bool onlyB = scoreA == 0 && scoreB != 0;
    // A result with just one score set may replace an earlier one-sided result of the same friend.
    // With both scores set, the search is skipped and a new record is added.
    if (onlyA || onlyB) {
        const int count = getNumberOfMatches();
        for (int i = 0; i < count; ++i) {
            MatchRecord stored;
            if (!getMatch(i, stored) || stored.id != fieldText(id)) {
                continue;
            }
            // Keeps the better score: stored 50 against a new 70 is rewritten with 70, while a new
            // 40 changes nothing. Either way the search stops without adding a record. A stored
            // match that already has a scoreB is passed over.
            if (onlyA && stored.scoreB == 0) {
                if (stored.scoreA < scoreA) {
                    setMatch(i, MatchRecord{id, name, detail, scoreA, 0, 1});
                }
                return;
            }
            if (onlyB && stored.scoreA == 0) {
                if (stored.scoreB < scoreB) {
                    setMatch(i, MatchRecord{id, name, detail, 0, scoreB, 1});
                }
                return;
            }
        }
    }
    addNewMatch(MatchRecord{id, name, detail, scoreA, scoreB, 1});
}

void CommonScoreManager::submitRace(const std::string& id, const std::string& name, const std::string& textA,
                                    const std::string& textB, int raceId, float valueC, float valueB) {
    RaceRecord stored;
    const int index = getRaceByFriendId(id, stored);
    if (index >= 0) {
        // The same race reported again is ignored, so the counters cannot rise twice for it.
        if (stored.raceId == raceId) {
            return;
        }
        // Starting from a copy keeps the id, valueA and both running counters.
        RaceRecord updated = stored;
        // The new valueB is compared with the valueC saved by the previous submission, not with
        // the one passed in now. With 42.5 saved, a valueB of 45 gives state 1 and raises countA;
        // 40, or an equal 42.5, gives state 2 and raises countB. When both are above 900, the
        // state is 11 and neither counter moves.
        if (valueB > 900 && stored.valueC > 900) {
            updated.state = 11;
        } else if (valueB > stored.valueC) {
            updated.state = 1;
            ++updated.countA;
        } else {
            updated.state = 2;
            ++updated.countB;
        }
        updated.name = name;
        updated.valueB = valueB;
        // Replaced only after the comparison above, since this becomes the value that the friend's
        // next race is measured against.
        updated.valueC = valueC;
        updated.raceId = raceId;
        updated.textA = textA;
        updated.textB = textB;
        setRace(index, updated);
        return;
    }
    // A first race has no earlier valueC to compare with, so it is stored in state 3 with valueB
    // and both counters at 0.
    RaceRecord fresh;
    fresh.id = id;
    fresh.name = name;
    fresh.valueC = valueC;
    fresh.raceId = raceId;
    fresh.textA = textA;
    fresh.textB = textB;
    fresh.state = 3;
    addNewRace(fresh);
}
