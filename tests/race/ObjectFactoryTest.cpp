/*
 * Puts rectangles with game data into a drawing, loads it as a race and checks which objects the
 * level factory makes from that text and where they end up. The fixture registers makers that note
 * what they were asked for: body nodes go into one list and decoration values into another.
 * Objects are made while the race starts, so a test that needs other makers must change them
 * before startRace. Two tests skip the drawing's objects and check the matching of kinds and the
 * early triangulation directly.
 */
#include "tests/race/RaceFixture.h"

#include <box2d/box2d.h>

#include "Classes/app/GameApplication.h"
#include "Classes/level/TriangulationPrefetch.h"
#include "Classes/race/BodyUserData.h"

namespace {

// Shapes placed on the fixture's ground (drawing y grows downwards).
std::string rect(const std::string& id, float x, const std::string& gameData)
{
    // The game data goes into the attribute unescaped, so it must not contain quotes or other
    // characters special to XML. All shapes share one y and differ only in x.
    return "<rect id=\"" + id + "\" x=\"" + std::to_string(x) + "\" y=\"1760\" width=\"20\" height=\"20\" game_data=\"" +
           gameData + "\"/>\n";
}

}  // namespace

// The makers capture this fixture and append to its lists, so they must not be called after it is
// gone. The lists hold plain pointers to nodes, which are usable only while something else, such
// as the race, keeps those nodes alive.
class ObjectFactoryTest : public RaceTest {
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        using Kind = LevelObjectFactory::Kind;
        for (Kind kind : {Kind::Boost, Kind::BonusBox, Kind::Bridge, Kind::Perfect, Kind::Goal, Kind::Hero}) {
            // The kind is captured by value because the loop variable is gone by the time the
            // maker runs.
            factory.registerBodyKind(kind, [this, kind](b2Body* body, GameNode* game) {
                RecordingBodyNode* node = RecordingBodyNode::make(body, game);
                node->setPreferredParent(BodyNode::kParentBatch);
                made.push_back({kind, node});
                return node;
            });
        }
        factory.registerDecoration([this](b2Body* body, GameNode*, const std::string& value) {
            decorations.push_back(value);
            engine::Node* node = engine::Node::create();
            // Turns the body's position in physics units into drawing points, 40 to the unit: a
            // body at x 25 puts its node at 1000.
            node->setPosition(body->GetPosition().x * 40, 0);
            return node;
        });
    }

    // Finds only the first node of a kind; a test with two shapes of one kind has to index the
    // list itself.
    RecordingBodyNode* madeOf(LevelObjectFactory::Kind kind) const
    {
        for (const auto& entry : made) {
            if (entry.first == kind) {
                return entry.second;
            }
        }
        return nullptr;
    }

    std::vector<std::pair<LevelObjectFactory::Kind, RecordingBodyNode*>> made;
    std::vector<std::string> decorations;
};

TEST(ObjectKindTest, KindsMatchByPrefixInTableOrder)
{
    using Kind = LevelObjectFactory::Kind;
    // Longer values still match, as "goalpost" and "starry" do, but a value shorter than its
    // prefix does not: "texturedpat" gives None. A plain "hero" is not enough either, while
    // "heroround" matches.
    const std::pair<const char*, Kind> cases[] = {
        {"texturedpath_grass", Kind::TexturedPath}, {"texturedhotquelbyt", Kind::TexturedPath},
        {"spritebg_0;tree.png", Kind::SpriteBackground}, {"spritefg_0;grass.png", Kind::SpriteForeground},
        {"cloud_2;cloud.png", Kind::Cloud}, {"boost_-45", Kind::Boost}, {"starry", Kind::BonusBox},
        {"bridge", Kind::Bridge}, {"perfect", Kind::Perfect}, {"goalpost", Kind::Goal},
        {"heroround", Kind::Hero}, {"hero", Kind::None}, {"", Kind::None}, {"texturedpat", Kind::None},
    };
    for (const auto& [value, kind] : cases) {
        EXPECT_EQ(LevelObjectFactory::kindForValue(value), kind) << value;
    }
}

TEST_F(ObjectFactoryTest, EachKindIsMadeAndPlaced)
{
    TestRace* race = startRace(drawing(rect("boost", 2000, "object=boost_30;") + rect("box", 2400, "object=star") +
                                       rect("perfect", 2800, "object=perfect") + rect("goal", 5200, "object=goal") +
                                       rect("bush", 1000, "object=spritebg_0;bush.png") +
                                       rect("grass", 1200, "object=spritefg_0;grass.png") +
                                       rect("cloud", 1400, "object=cloud_1;cloud.png")));
    using Kind = LevelObjectFactory::Kind;
    // Seven shapes are drawn, but the three scenery shapes do not go through the body makers.
    ASSERT_EQ(made.size(), 4u);

    RecordingBodyNode* boost = madeOf(Kind::Boost);
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->getParent(), race->getFirstBatch());
    ASSERT_FALSE(boost->rotations.empty());
    // An angle given in the value reaches the node with its sign turned: boost_30 becomes -30. The
    // semicolon after the number does no harm.
    EXPECT_FLOAT_EQ(boost->rotations.front(), -30);
    EXPECT_EQ(madeOf(Kind::BonusBox)->getParent(), race->getFirstBatch());

    RecordingBodyNode* goal = madeOf(Kind::Goal);
    EXPECT_EQ(race->getGoal(), goal);
    // The maker asked for the batch as parent, yet the goal is placed directly in the race, unlike
    // the boost and the box.
    EXPECT_EQ(goal->getParent(), race);
    EXPECT_EQ(goal->getZOrder(), 1);
    // The distance is in physics units, so a goal node at x 4000 would give 100.
    EXPECT_FLOAT_EQ(race->getGoalDistance(), goal->getPositionX() / 40);

    // Three scenery shapes were drawn, but only two values reach the decoration maker.
    ASSERT_EQ(decorations.size(), 2u);
    EXPECT_EQ(decorations[0], "spritebg_0;bush.png");
    bool foundBehind = false;
    bool foundFront = false;
    for (engine::Node* child : race->getChildren()) {
        // The maker keeps no pointers to its nodes, so they are recognised by what the race gave
        // them: -1 and scale 1 behind, 100 and scale 2 in front.
        foundBehind = foundBehind || (child->getZOrder() == -1 && child->getScale() == 1);
        foundFront = foundFront || (child->getZOrder() == 100 && child->getScale() == 2);
    }
    EXPECT_TRUE(foundBehind);
    EXPECT_TRUE(foundFront);
}

// The race starts triangulating a path as soon as it is read only when the
// path will become ground.
TEST_F(ObjectFactoryTest, OnlyGroundIsTriangulatedAheadOfItsBody)
{
    TestRace* race = startRace(drawing());
    std::vector<SVGParserDelegate::Edge> edges;
    for (int i = 0; i < 100; ++i) {
        // Makes a zigzag whose heights repeat 0, 1, 2. The last edge ends at (100, 1), since 100 %
        // 3 is 1, and the three edges after the loop lead from there back to (0, 0), so the
        // outline is closed.
        edges.emplace_back(engine::Point(i, i % 3), engine::Point(i + 1, (i + 1) % 3));
    }
    edges.emplace_back(engine::Point(100, 1), engine::Point(100, -10));
    edges.emplace_back(engine::Point(100, -10), engine::Point(0, -10));
    edges.emplace_back(engine::Point(0, -10), engine::Point(0, 0));
    // The value decides, whatever its case and even after an unrelated key. In the last case the
    // word stands as the key, so nothing is started.
    const std::pair<const char*, size_t> cases[] = {
        {"object=texturedpath_grass", 1}, {"Object=TexturedPath_Rock", 1}, {"colour=red,object=texturedhotquelbyt", 1},
        {"object=star", 0},           {"object=spritebg_0;bush.png", 0}, {"texturedpath=grass", 0},
    };
    TriangulationPrefetch* prefetch = TriangulationPrefetch::shared();
    for (const auto& [gameData, started] : cases) {
        race->pathRead(edges, gameData);
        EXPECT_EQ(prefetch->pending(), started) << gameData;
        // The prefetch is shared, so work left over from one case would be counted in the next.
        prefetch->clear();
    }
}

TEST_F(ObjectFactoryTest, KeysAndValuesMatchRegardlessOfCase)
{
    startRace(drawing(rect("box", 2400, "Object=STAR,ObjectParams=respawnTime:5")));
    RecordingBodyNode* box = madeOf(LevelObjectFactory::Kind::BonusBox);
    ASSERT_NE(box, nullptr);
    // Case is ignored when keys and kinds are matched, but the parameter's own name keeps its
    // capitals.
    EXPECT_EQ(box->received, (BodyNode::Parameters{{"respawnTime", "5"}}));
}

TEST_F(ObjectFactoryTest, ParametersNeedAnObjectMadeBeforeThem)
{
    // Entries are read from left to right, so the first box gets its parameters before a node
    // exists to take them and they are dropped.
    startRace(drawing(rect("box", 2400, "objectparams=respawnTime:5,object=star") +
                      rect("box2", 2600, "object=star,objectparams=a:1;b;c:2:3;;")));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].second->received.empty());
    // A piece without ":" is skipped; the value keeps everything after the first ":".
    EXPECT_EQ(made[1].second->received, (BodyNode::Parameters{{"a", "1"}, {"c", "2:3"}}));
}

TEST_F(ObjectFactoryTest, BoostWithoutAngleTurnsFortyFiveDegrees)
{
    startRace(drawing(rect("boost", 2000, "object=boost")));
    RecordingBodyNode* boost = madeOf(LevelObjectFactory::Kind::Boost);
    ASSERT_NE(boost, nullptr);
    ASSERT_FALSE(boost->rotations.empty());
    // The default arrives as a positive 45, whereas an angle given in the value has its sign
    // turned.
    EXPECT_FLOAT_EQ(boost->rotations.front(), 45);
    EXPECT_TRUE(rig.logged("Warning: No angle specified for BOOST"));
}

TEST_F(ObjectFactoryTest, UnknownKeysAreLoggedAndUnknownKindsMakeNothing)
{
    TestRace* race = startRace(drawing(rect("odd", 2000, "colour=red,object=teapot")));
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(rig.logged("Game Scene callback: unrecognized key: colour"));
    // The body keeps the drawing's fixtures.
    size_t boxes = 0;
    for (b2Body* body = race->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        // A body may have no fixture at all, so the list is checked before its type is read. The
        // whole condition selects 1 or 0, because && binds tighter than ?:.
        boxes += body->GetFixtureList() && body->GetFixtureList()->GetType() == b2Shape::e_polygon ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1u);
}

TEST_F(ObjectFactoryTest, WithoutGoalTheGoalDistanceStaysFarAway)
{
    TestRace* race = startRace(drawing());
    EXPECT_FLOAT_EQ(race->getGoalDistance(), 100000.0f / 40);
    EXPECT_EQ(race->getGoal(), nullptr);
}

TEST_F(ObjectFactoryTest, KindWithoutMakerMakesNothing)
{
    // Removes the makers that SetUp registered; the ground and the box still get their bodies,
    // which makes the count of two below.
    factory.clear();
    TestRace* race = startRace(drawing(rect("box", 2400, "object=star")));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(race->getWorld()->GetBodyCount(), 2);
}

TEST_F(ObjectFactoryTest, NodeWithoutParentLeavesNoLinkOnItsBody)
{
    factory.registerBodyKind(LevelObjectFactory::Kind::Bridge, [](b2Body* body, GameNode* game) {
        RecordingBodyNode* node = RecordingBodyNode::make(body, game);
        // No parent in the race answers to this number, so the node is made but never placed.
        node->setPreferredParent(7);
        return node;
    });
    TestRace* race = startRace(drawing(rect("bridge", 2400, "object=bridge")));
    for (b2Body* body = race->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        // With no parent to keep the node alive, a link left on the body could point to freed
        // memory, and the steps below could follow it.
        EXPECT_EQ(BodyUserData::node(body), nullptr);
    }
    rig.step(3);
}
