/*
 * Keeps a bounded chat history in four parallel lists whose length is set by the texts list. A new
 * line has its sender name cut, may bring the welcome line with it, is checked as a repeated join,
 * then is appended and the log trimmed. Code outside can change two of the lists, so readers check
 * an index against each list they use.
 */
#include "Classes/app/ChatLog.h"

#include <utility>

#include "Classes/app/PlayerName.h"

ChatLog::ChatLog(std::vector<std::string>& texts, std::vector<std::string>& names, std::string welcomeLine,
                 bool world)
    : texts_(texts), names_(names), welcomeLine_(std::move(welcomeLine)), world_(world) {}

bool ChatLog::add(const std::string& text, const std::string& name, int trophies, int skin) {
    // Cut first, because stored names are cut too and holdsJoinFrom compares them exactly.
    const std::string sender = PlayerName::cap(name);
    if (texts_.empty() && sender != kModeratorName) {
        append(welcomeLine_, kModeratorName, kModeratorTrophies, kModeratorSkin);
    }
    if (world_ && text == kJoinedWorld && holdsJoinFrom(sender)) {
        return false;
    }
    append(text, sender, trophies, skin);
    dropOldestBeyondCap();
    return true;
}

void ChatLog::clear() {
    if (texts_.size() < 2) {
        return;
    }
    texts_.clear();
    names_.clear();
    trophies_.clear();
    skins_.clear();
}

int ChatLog::skinAt(size_t index) const {
    if (index >= texts_.size() || index >= skins_.size()) {
        return 0;
    }
    const int skin = skins_[index];
    return skin > kHighestSkin || skin < 0 ? 0 : skin;
}

int ChatLog::levelAt(size_t index) const {
    return trophiesAt(index) / 100;
}

int ChatLog::trophiesAt(size_t index) const {
    return index < texts_.size() && index < trophies_.size() ? trophies_[index] : 0;
}

bool ChatLog::holdsJoinFrom(const std::string& name) const {
    for (size_t i = 0; i < texts_.size() && i < names_.size(); ++i) {
        if (texts_[i] == kJoinedWorld && names_[i] == name) {
            return true;
        }
    }
    return false;
}

// With 5 texts but 3 trophies held, two zeros are filled in before the push, so the new line gets
// index 5 in all lists.
void ChatLog::append(const std::string& text, const std::string& name, int trophies, int skin) {
    // The lists may have been edited elsewhere (a load); keep them parallel.
    trophies_.resize(texts_.size());
    skins_.resize(texts_.size());
    names_.resize(texts_.size());
    texts_.push_back(text);
    names_.push_back(name);
    trophies_.push_back(trophies);
    skins_.push_back(skin);
}

// Must follow append, which evens out the lists; erasing the front of an empty one would be
// undefined.
void ChatLog::dropOldestBeyondCap() {
    while (texts_.size() > kMaxLines) {
        texts_.erase(texts_.begin());
        names_.erase(names_.begin());
        trophies_.erase(trophies_.begin());
        skins_.erase(skins_.begin());
    }
}
