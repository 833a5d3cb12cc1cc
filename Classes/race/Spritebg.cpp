/*
 * Builds a still decoration from a track body: the object value is parsed, the frame is swapped
 * for the level's world, and the sprite takes the body's position in pixels. The body then loses
 * its fixtures, so nothing collides with it, but stays in the world.
 */
#include "Classes/race/Spritebg.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>

#include "Classes/race/GameNode.h"
#include "Classes/race/RaceMetrics.h"
#include "engine/Log.h"

namespace {

constexpr size_t kKindLength = 9;

}  // namespace

Spritebg* Spritebg::spriteWithBody(b2Body* body, GameNode* game, const std::string& value)
{
    Spritebg* sprite = new Spritebg();
    return engine::autoreleased(sprite, sprite->initWithBody(body, game, value));
}

Spritebg::Value Spritebg::parseValue(const std::string& value)
{
    Value parsed;
    if (value.size() <= kKindLength) {
        return parsed;
    }
    const std::string rest = value.substr(kKindLength);
    const size_t separator = rest.find(';');
    if (separator == std::string::npos || separator + 1 >= rest.size()) {
        // No frame name: the decoration keeps no picture.
        return parsed;
    }
    // After the nine skipped characters, "15;tree.png" gives angle 15 and frame "tree.png".
    parsed.angle = std::strtof(rest.substr(0, separator).c_str(), nullptr);
    parsed.frameName = rest.substr(separator + 1);
    parsed.hasFrame = true;
    return parsed;
}

std::string Spritebg::worldVariant(const std::string& frameName, unsigned level)
{
    if (level < 1 || frameName.size() < 4) {
        return frameName;
    }
    // Three levels form a group: 1 to 3 give 0, 4 to 6 give 1. Group 1 changes every name, group 2
    // only those starting with b or g, group 3 all but those with b.
    const unsigned group = (level - 1) / 3;
    const char first = frameName[0];
    int variant = 0;
    if (group == 1) {
        variant = 2;
    } else if (group == 2 && (first == 'b' || first == 'g')) {
        variant = 3;
    } else if (group == 3 && first != 'b') {
        variant = 4;
    }
    if (variant == 0) {
        return frameName;
    }
    char name[256];
    // The last four characters are cut as the extension: "tree.png" on level 5 becomes
    // "tree-2.png".
    std::snprintf(name, sizeof name, "%s-%d.png", frameName.substr(0, frameName.size() - 4).c_str(), variant);
    return name;
}

bool Spritebg::initWithBody(b2Body* body, GameNode* game, const std::string& value)
{
    if (!engine::Sprite::init()) {
        return false;
    }
    const Value parsed = parseValue(value);
    if (parsed.hasFrame) {
        setRotation(-parsed.angle);
        // Without a game the level is 0, which keeps the name unchanged.
        const unsigned level = game ? game->getLevel() : 0;
        setDisplayFrameWithName(worldVariant(parsed.frameName, level));
    }
    if (body) {
        const float metres = RaceMetrics::pointsPerMetre();
        setPosition(body->GetPosition().x * metres, body->GetPosition().y * metres);
        destroyAllFixturesFromBody(body);
    }
    return true;
}

void Spritebg::destroyAllFixturesFromBody(b2Body* body)
{
    b2Fixture* fixture = body->GetFixtureList();
    while (fixture) {
        // Read before the fixture is destroyed, as its memory is then released.
        b2Fixture* next = fixture->GetNext();
        body->DestroyFixture(fixture);
        fixture = next;
    }
}
