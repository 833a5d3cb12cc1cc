/*
 * Maps the object text of a track to a kind, and a kind to the function that builds it.
 * kindForValue picks the kind from a fixed prefix table; makeBody and makeDecoration then call the
 * registered maker, or return null when there is none. The makers belong to the registry instance,
 * and shared() has one instance filled by VornObjectKinds on first use. Any other instance starts
 * empty and needs its makers registered before it can make anything.
 */
#include "Classes/race/LevelObjectFactory.h"

#include "Classes/race/BodyNode.h"
#include "Classes/race/VornObjectKinds.h"
#include "engine/Node.h"

#include <utility>

namespace {

struct PrefixKind {
    const char* prefix;
    LevelObjectFactory::Kind kind;
};

// Tested in this order; the first match wins.
const PrefixKind kPrefixes[] = {
    {"texturedpath", LevelObjectFactory::Kind::TexturedPath},
    {"texturedhotquelbyt", LevelObjectFactory::Kind::TexturedPath},
    {"spritebg", LevelObjectFactory::Kind::SpriteBackground},
    {"spritefg", LevelObjectFactory::Kind::SpriteForeground},
    {"cloud", LevelObjectFactory::Kind::Cloud},
    {"boost", LevelObjectFactory::Kind::Boost},
    {"star", LevelObjectFactory::Kind::BonusBox},
    {"bridge", LevelObjectFactory::Kind::Bridge},
    {"perfect", LevelObjectFactory::Kind::Perfect},
    {"goal", LevelObjectFactory::Kind::Goal},
    {"heroround", LevelObjectFactory::Kind::Hero},
};

}  // namespace

LevelObjectFactory& LevelObjectFactory::shared()
{
    // The lambda runs once, on the first call, so registration is finished before a caller sees
    // the registry. After clear() it does not run again, and makers must be registered anew.
    static LevelObjectFactory factory = [] {
        LevelObjectFactory kinds;
        VornObjectKinds::registerAll(kinds);
        return kinds;
    }();
    return factory;
}

LevelObjectFactory::Kind LevelObjectFactory::kindForValue(const std::string& value)
{
    for (const PrefixKind& entry : kPrefixes) {
        // At most the prefix length is compared: "star2" matches "star", while the shorter "sta"
        // does not. The test is case-sensitive, hence the need for a lower-cased value.
        if (value.compare(0, std::char_traits<char>::length(entry.prefix), entry.prefix) == 0) {
            return entry.kind;
        }
    }
    return Kind::None;
}

void LevelObjectFactory::registerBodyKind(Kind kind, BodyMaker maker)
{
    // A second registration for the same kind replaces the first.
    bodyMakers_[kind] = std::move(maker);
}

void LevelObjectFactory::registerDecoration(DecorationMaker maker)
{
    decorationMaker_ = std::move(maker);
}

bool LevelObjectFactory::hasBodyKind(Kind kind) const
{
    auto found = bodyMakers_.find(kind);
    return found != bodyMakers_.end() && found->second;
}

BodyNode* LevelObjectFactory::makeBody(Kind kind, b2Body* body, GameNode* game) const
{
    auto found = bodyMakers_.find(kind);
    // An entry may hold an empty function, and calling that would throw, so it counts as no maker.
    if (found == bodyMakers_.end() || !found->second) {
        return nullptr;
    }
    return found->second(body, game);
}

engine::Node* LevelObjectFactory::makeDecoration(b2Body* body, GameNode* game, const std::string& value) const
{
    return decorationMaker_ ? decorationMaker_(body, game, value) : nullptr;
}

void LevelObjectFactory::clear()
{
    bodyMakers_.clear();
    decorationMaker_ = nullptr;
}
