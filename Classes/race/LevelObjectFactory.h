#pragma once

#include <functional>
#include <map>
#include <string>

class b2Body;
class BodyNode;
class GameNode;

namespace engine {
class Node;
}

// The object kinds a track's "game_data" can name, and the makers that the
// vehicle and world-object code register for them. The race scene looks a
// value up by prefix and places what the maker returns. A kind without a
// maker makes nothing (the body keeps the fixtures of the drawing).
class LevelObjectFactory {
public:
    enum class Kind {
        None,
        TexturedPath,
        SpriteBackground,
        SpriteForeground,
        Cloud,
        Boost,
        BonusBox,
        Bridge,
        Perfect,
        Goal,
        Hero,
    };

    // Makes, initialises and autoreleases a physics object; null on failure.
    using BodyMaker = std::function<BodyNode*(b2Body* body, GameNode* game)>;
    // The same for a decoration, which also takes the whole object value.
    using DecorationMaker = std::function<engine::Node*(b2Body* body, GameNode* game, const std::string& value)>;

    // The registry the race scenes use unless given another.
    static LevelObjectFactory& shared();

    // The kind of a lower-cased object value: the first prefix, in the
    // fixed table order, that the value begins with.
    static Kind kindForValue(const std::string& value);

    void registerBodyKind(Kind kind, BodyMaker maker);
    void registerDecoration(DecorationMaker maker);
    bool hasBodyKind(Kind kind) const;
    bool hasDecoration() const { return static_cast<bool>(decorationMaker_); }

    BodyNode* makeBody(Kind kind, b2Body* body, GameNode* game) const;
    engine::Node* makeDecoration(b2Body* body, GameNode* game, const std::string& value) const;

    void clear();

private:
    std::map<Kind, BodyMaker> bodyMakers_;
    DecorationMaker decorationMaker_;
};
