/*
 * Fills a factory with creators, one for each kind of level object, so that the factory can turn a
 * physics body into the matching node without knowing the classes.
 */
#include "Classes/race/VornObjectKinds.h"

#include "Classes/race/BonusBox.h"
#include "Classes/race/Boost.h"
#include "Classes/race/Bridge.h"
#include "Classes/race/GoalLine.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/LevelObjectFactory.h"
#include "Classes/race/Perfect.h"
#include "Classes/race/Spritebg.h"

namespace {

// T needs a default constructor and initWithBody, and must convert to BodyNode; each instance then
// has the one signature registerBodyKind accepts.
template <class T>
BodyNode* make(b2Body* body, GameNode* game)
{
    T* node = new T();
    return engine::autoreleased(node, node->initWithBody(body, game));
}

}  // namespace

void VornObjectKinds::registerAll(LevelObjectFactory& factory)
{
    using Kind = LevelObjectFactory::Kind;
    factory.registerBodyKind(Kind::Boost, make<Boost>);
    factory.registerBodyKind(Kind::BonusBox, make<BonusBox>);
    factory.registerBodyKind(Kind::Bridge, make<Bridge>);
    factory.registerBodyKind(Kind::Perfect, make<Perfect>);
    factory.registerBodyKind(Kind::Goal, make<GoalLine>);
    factory.registerBodyKind(Kind::Hero, make<HeroVorn>);
    // Decorations also take a string value, hence their own registration.
    factory.registerDecoration([](b2Body* body, GameNode* game, const std::string& value) -> engine::Node* {
        return Spritebg::spriteWithBody(body, game, value);
    });
}
