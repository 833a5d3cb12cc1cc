/*
 * Starts whole races from SVG text through the race fixture, advances them frame by frame with the
 * rig and looks at the state, the Box2D world and the node tree. Tests put their own bodies into
 * the race's world and tie RecordingBodyNode objects to them, which write the contacts they
 * receive into a journal. Bodies and nodes given to the race for removal wait in queues until a
 * frame runs, so those tests queue first, step, and then check. Nodes that must be looked at after
 * leaving the tree are held by a RefPtr.
 */
#include "tests/race/RaceFixture.h"

#include <box2d/box2d.h>

#include <functional>

#include "Classes/app/GameApplication.h"
#include "Classes/level/SVGParser.h"
#include "Classes/level/Texturedpath.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/race/BodyUserData.h"
#include "Classes/race/CameraFollow.h"
#include "Classes/race/Hero.h"
#include "Classes/race/RaceParallaxNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

// Makes a box with sides of 1, as SetAsBox takes half the width and height. The world owns the
// body, so a test never deletes it, and the body has no node until a test ties one to it.
b2Body* makeBox(b2World* world, const b2Vec2& at, b2BodyType type = b2_dynamicBody)
{
    b2BodyDef definition;
    definition.type = type;
    definition.position = at;
    b2Body* body = world->CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&box, 1);
    return body;
}

// Box2D counts in int; the cast lets the tests compare with the unsigned sizes they keep.
size_t bodyCount(b2World* world)
{
    return static_cast<size_t>(world->GetBodyCount());
}

}  // namespace

using RaceSceneTest = RaceTest;

// Entering the scene is enough to reach the racing state. A frame of 1/60 s comes through as one
// physics step of the same length, and the falling box shows that the step really reaches the
// world.
TEST_F(RaceSceneTest, StartsRacingOnceEnteredAndStepsTheWorld)
{
    TestRace* race = startRace(drawing());
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(race->didTrackLoad());
    EXPECT_EQ(race->getGameState(), GameStateRacing);
    EXPECT_EQ(app->getGame(), race);
    EXPECT_TRUE(app->getIsPlaying());
    EXPECT_EQ(race->getLives(), 1u);
    EXPECT_EQ(race->getScorePar(), GameNode::kDefaultScorePar);
    EXPECT_EQ(race->getTimePar(), GameNode::kDefaultTimePar);

    b2Body* box = makeBox(race->getWorld(), b2Vec2(10, 20));
    rig.step(10);
    EXPECT_LT(box->GetPosition().y, 20);
    ASSERT_EQ(race->getLastSteps().count, 1u);
    EXPECT_FLOAT_EQ(race->getLastSteps().seconds[0], 1.0f / 60);
}

TEST_F(RaceSceneTest, RegistersItsBackgroundLayerOnTheApplication)
{
    TestRace* race = startRace(drawing());
    ASSERT_NE(race->getParaiPadScale(), nullptr);
    EXPECT_EQ(app->getParalayer(), race->getParaiPadScale());
    // The background is a sibling of the race layer and not its child, so moving or scaling the
    // race layer does not carry it along.
    EXPECT_EQ(race->getParaiPadScale()->getParent(), race->getParent());
}

TEST_F(RaceSceneTest, WaitingRaceDoesNotStepTheWorld)
{
    TestRace* race = startRace(drawing());
    // Set after the start, because entering the scene puts the race into GameStateRacing.
    race->setGameState(GameStateWaiting);
    b2Body* box = makeBox(race->getWorld(), b2Vec2(10, 20));
    rig.step(10);
    EXPECT_FLOAT_EQ(box->GetPosition().y, 20);
}

TEST_F(RaceSceneTest, LiveRaceIsPausedWhenItsEntryEnds)
{
    // Has to come before the start, since the race is paused in the course of its entry. State and
    // pause are separate: the race is in GameStateRacing and paused at the same time.
    app->setMatchType(GameApplication::kMatchTypeLive);
    TestRace* race = startRace(drawing());
    EXPECT_EQ(race->getGameState(), GameStateRacing);
    EXPECT_TRUE(race->isRacePaused());
}

TEST_F(RaceSceneTest, PauseStopsTheWorldAndSceneChangesDoNotResumeIt)
{
    TestRace* race = startRace(drawing());
    b2Body* box = makeBox(race->getWorld(), b2Vec2(10, 20));
    race->pause();
    // The second call must not count as another level of pausing: the single unpause further down
    // has to be enough.
    race->pause();
    rig.step(10);
    EXPECT_FLOAT_EQ(box->GetPosition().y, 20);

    // A scene pushed over the race and popped again leaves it paused.
    engine::Director::shared()->pushScene(engine::Scene::create());
    // Lets frames pass with the other scene on top, so the race really goes through leaving and
    // entering again before its pause is checked.
    rig.step(2);
    engine::Director::shared()->popScene();
    rig.step(5);
    EXPECT_TRUE(race->isRacePaused());
    EXPECT_FLOAT_EQ(box->GetPosition().y, 20);

    race->unpause();
    rig.step(10);
    EXPECT_FALSE(race->isRacePaused());
    EXPECT_LT(box->GetPosition().y, 20);
}

TEST_F(RaceSceneTest, TrackThatFailsToParseLeavesForTheMainMenu)
{
    // The text breaks off inside the path's attribute, so the parser can't finish the document.
    TestRace* race = startRace("<svg width=\"10\" height=\"10\"><g inkscape:label=\"physics:x\"><path d=\"M 0,0");
    EXPECT_FALSE(race->didTrackLoad());
    // The world exists even after a failed load and is empty. This is checked before the steps
    // below, during which the menu takes the place of the race's scene.
    EXPECT_EQ(race->getWorld()->GetBodyCount(), 0);
    rig.step(2);
    auto menus = testing_support::EngineTestRig::findAll<VornMenu>(rig.runningScene());
    EXPECT_EQ(menus.size(), 1u);
}

// Many copies of a real ground outline once overflowed the physics engine's
// contact buffers in the first steps; such a track is refused at load.
TEST_F(RaceSceneTest, TrackOverTheContentBudgetsIsRefusedAtLoad)
{
    std::string level = testing_support::TempFolder::readText(std::string(VORN_ASSET_DIR) + "/vorn1.svg");
    const size_t groundStart = level.find("<path id=\"ground\"");
    ASSERT_NE(groundStart, std::string::npos);
    // Cuts from the start of the tag up to and including the first '>'. The piece is a whole
    // element only while the ground path in the asset closes itself and has no '>' inside an
    // attribute.
    const std::string ground = level.substr(groundStart, level.find('>', groundStart) + 1 - groundStart);
    std::string copies;
    for (int i = 0; i < 40; ++i) {
        copies += ground;
    }
    // Inserted in front of the original, which makes 41 ground outlines in all.
    level.insert(groundStart, copies);
    // Keeps the text below the file size limit, so that the refusal comes from the content and not
    // from the length of the file.
    ASSERT_LT(level.size(), SVGParser::kMaxFileBytes);

    TestRace* race = startRace(level);
    EXPECT_FALSE(race->didTrackLoad());
    EXPECT_EQ(race->getWorld()->GetBodyCount(), 0);
    rig.step(5);
}

// A live race whose track fails gives up first: the room hears 999 and the
// game channel is left before the main menu comes.
TEST_F(RaceSceneTest, LiveTrackThatFailsGivesUpAndLeavesTheRoom)
{
    VornLiveManager* live = VornLiveManager::sharedManager();
    // The test owns the player; the live manager is handed a plain pointer to it.
    std::unique_ptr<LivePlayer> me(LivePlayer::livePlayer(1, "Me", 100));
    live->setMyLivePlayer(me.get());
    live->setMyChannel("game-test");
    app->setMatchType(GameApplication::kMatchTypeLive);
    TestRace* race = startRace("<svg width=\"10\" height=\"10\"><g inkscape:label=\"physics:x\"><path d=\"M 0,0");
    EXPECT_FALSE(race->didTrackLoad());
    // Read before this test runs any frame: the give-up time and the empty channel are already in
    // place when the load has failed, ahead of the change to the menu.
    EXPECT_FLOAT_EQ(me->getFinishTime(), GameNode::kGaveUpTime);
    EXPECT_TRUE(live->getMyChannel().empty());
    EXPECT_EQ(app->getGame(), nullptr);
    rig.stepSeconds(1);
    auto menus = testing_support::EngineTestRig::findAll<VornMenu>(rig.runningScene());
    EXPECT_EQ(menus.size(), 1u);
    // The manager is shared and outlives this test, so it has to let go of the player before the
    // unique_ptr deletes it.
    live->setMyLivePlayer(nullptr);
}

// ---------------------------------------------------------------------------
// Body and node removal

TEST_F(RaceSceneTest, BodyQueuedTwiceIsDestroyedOnceAndItsNodeRemovedOnce)
{
    TestRace* race = startRace(drawing());
    b2World* world = race->getWorld();
    b2Body* body = makeBox(world, b2Vec2(5, 5));
    RecordingBodyNode* node = RecordingBodyNode::make(body, race);
    race->addNodeToLevel(node, 3, false);
    // Removal from the level drops the layer's reference; without this one the node could be gone
    // before the checks below read it.
    engine::RefPtr<RecordingBodyNode> keep(node);
    // Counted with the box already in the world, so one destruction gives before - 1, and the
    // second request must change nothing.
    const size_t before = bodyCount(world);

    race->removeB2Body(body);
    race->removeB2Body(body);
    rig.step();
    EXPECT_EQ(bodyCount(world), before - 1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getBody(), nullptr);
    EXPECT_EQ(race->queuedBodyCount(), 0u);
}

TEST_F(RaceSceneTest, RemovalQueueTakesAnyNumberOfBodiesInOneFrame)
{
    TestRace* race = startRace(drawing());
    b2World* world = race->getWorld();
    const size_t before = bodyCount(world);
    std::vector<b2Body*> bodies;
    // Boxes 2 apart with sides of 1 do not touch, so no contacts between them get mixed into the
    // removal. The count was taken before they were made and must be reached again after a single
    // frame.
    for (int i = 0; i < 9; ++i) {
        bodies.push_back(makeBox(world, b2Vec2(static_cast<float>(i * 2), 5)));
    }
    for (b2Body* body : bodies) {
        race->removeB2Body(body);
    }
    rig.step();
    EXPECT_EQ(bodyCount(world), before);
}

TEST_F(RaceSceneTest, NullAndAlreadyDestroyedBodiesAreSkipped)
{
    TestRace* race = startRace(drawing());
    b2World* world = race->getWorld();
    b2Body* gone = makeBox(world, b2Vec2(1, 5));
    b2Body* kept = makeBox(world, b2Vec2(3, 5));
    b2Body* nodeless = makeBox(world, b2Vec2(5, 5));
    // From here on gone is only an old address, since the world has taken the body back. The count
    // below is taken after this, so of the three requests only the one for nodeless may lower it.
    world->DestroyBody(gone);
    const size_t before = bodyCount(world);

    race->removeB2Body(nullptr);
    race->removeB2Body(gone);
    race->removeB2Body(nodeless);
    rig.step();
    EXPECT_EQ(bodyCount(world), before - 1);
    EXPECT_EQ(kept->GetWorld(), world);
}

TEST_F(RaceSceneTest, QueuedNodeLeavesTheLayerAtTheStartOfTheNextFrame)
{
    TestRace* race = startRace(drawing());
    engine::Node* direct = engine::Node::create();
    engine::Node* holder = engine::Node::create();
    engine::Node* nested = engine::Node::create();
    race->addChild(direct, 2);
    race->addChild(holder, 2);
    holder->addChild(nested);

    race->removeNodeCallback(direct);
    race->removeNodeCallback(nested);
    // The call only puts the node in a queue; it stays in the tree until the next frame starts.
    EXPECT_EQ(direct->getParent(), race);
    engine::RefPtr<engine::Node> keepDirect(direct);
    rig.step();
    EXPECT_EQ(direct->getParent(), nullptr);
    // Only direct children of the race layer are removed.
    EXPECT_EQ(nested->getParent(), holder);
    // The queue is emptied even though nested was not removed, so a node that is no direct child
    // is dropped and not tried again in later frames.
    EXPECT_EQ(race->queuedNodeCount(), 0u);
}

TEST_F(RaceSceneTest, CleanedUpNodeClearsItsBodyLink)
{
    TestRace* race = startRace(drawing());
    b2Body* body = makeBox(race->getWorld(), b2Vec2(5, 5));
    RecordingBodyNode* node = RecordingBodyNode::make(body, race);
    race->addNodeToLevel(node, 3, false);
    ASSERT_EQ(BodyUserData::node(body), node);
    engine::RefPtr<RecordingBodyNode> keep(node);
    // Cleanup cuts the link on both sides, body to node and node to body, but does not destroy the
    // body. If the body kept its pointer, a later frame could write to a node that no longer
    // exists.
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(BodyUserData::node(body), nullptr);
    EXPECT_EQ(node->getBody(), nullptr);
    // The body stays and the sprite sync no longer reaches the node.
    rig.step(3);
    EXPECT_EQ(body->GetWorld(), race->getWorld());
}

// ---------------------------------------------------------------------------
// Sprite sync

struct SyncCase {
    const char* name;
    float tabletScale;
    bool fixedRotation;
    unsigned properties;
};

class SpriteSyncTest : public RaceTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SpriteSyncTest, NodeFollowsItsBody)
{
    const SyncCase& sync = GetParam();
    app->setTabletScale(sync.tabletScale);
    TestRace* race = startRace(drawing());
    // The world is not stepped while waiting, so the body stays where the test puts it. The node
    // is still moved, which shows that the sync does not depend on the racing state.
    race->setGameState(GameStateWaiting);
    b2Body* body = makeBox(race->getWorld(), b2Vec2(0, 0), b2_staticBody);
    body->SetFixedRotation(sync.fixedRotation);
    RecordingBodyNode* node = RecordingBodyNode::make(body, race);
    node->setProperties(sync.properties);
    // A marker value: if it is still 7 after the frame, the sync did not write the rotation.
    node->setRotation(7);
    race->addNodeToLevel(node, 3, false);
    body->SetTransform(b2Vec2(2.5f, -1), 0.5f);
    rig.step();

    // One unit in the world is 40 points on a phone and 80 at tablet scale 2, so x = 2.5 lands at
    // 100 or 200.
    const float scale = 40 * sync.tabletScale;
    if (sync.properties & BodyNode::kPropertyFollowsBody) {
        EXPECT_FLOAT_EQ(node->getPositionX(), 2.5f * scale);
        EXPECT_FLOAT_EQ(node->getPositionY(), -1 * scale);
        // Box2D angles are in radians and the node's rotation is in degrees with the opposite
        // sign: 0.5 becomes about -28.65. A body with fixed rotation leaves the node's own
        // rotation as it was.
        EXPECT_FLOAT_EQ(node->getRotation(), sync.fixedRotation ? 7.0f : -0.5f * 57.29578f);
    } else {
        EXPECT_FLOAT_EQ(node->getPositionX(), 0);
        EXPECT_FLOAT_EQ(node->getRotation(), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSyncTest,
                         ::testing::Values(SyncCase{"phone", 1, false, 1}, SyncCase{"tablet", 2, false, 1},
                                           SyncCase{"fixedRotation", 1, true, 1},
                                           SyncCase{"notFollowing", 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Contact dispatch

TEST_F(RaceSceneTest, ContactsReachNodeABeforeNodeBByTheirMasks)
{
    TestRace* race = startRace(drawing());
    b2World* world = race->getWorld();
    std::vector<std::string> journal;
    b2Body* lower = makeBox(world, b2Vec2(20, 10), b2_staticBody);
    // The lower box reaches up to 10.5 and this one down to 10.4, so they overlap by 0.1 and touch
    // from the first step without having to fall.
    b2Body* upper = makeBox(world, b2Vec2(20, 10.9f));
    RecordingBodyNode* lowerNode = RecordingBodyNode::make(lower, race, &journal, "lower");
    RecordingBodyNode* upperNode = RecordingBodyNode::make(upper, race, &journal, "upper");
    race->addNodeToLevel(lowerNode, 3, false);
    race->addNodeToLevel(upperNode, 3, false);
    // Both nodes ask for the beginning of a contact and only the lower one for its end, which
    // tells the two masks apart.
    lowerNode->setReportContacts(BodyNode::kReportBegin | BodyNode::kReportEnd);
    upperNode->setReportContacts(BodyNode::kReportBegin);
    rig.step(2);
    ASSERT_EQ(journal.size(), 2u);
    b2Contact* contact = world->GetContactList();
    ASSERT_NE(contact, nullptr);
    // Which body becomes fixture A is up to Box2D, so the expected order is read from the contact.
    // This takes the first contact in the world's list; the test relies on that being the one
    // between the two boxes.
    const std::string first = BodyUserData::node(contact->GetFixtureA()->GetBody()) == lowerNode ? "lower" : "upper";
    EXPECT_EQ(journal[0], first + " begin");

    // Only the node that asks for end events receives one.
    journal.clear();
    // Moves the box far away between frames, as Box2D does not allow a transform to be set during
    // a step. The contact ends when the world steps again.
    upper->SetTransform(b2Vec2(40, 30), 0);
    rig.step(2);
    EXPECT_EQ(journal, std::vector<std::string>{"lower end"});
}

TEST_F(RaceSceneTest, NodeWithTheDefaultMaskReceivesNoContacts)
{
    TestRace* race = startRace(drawing());
    std::vector<std::string> journal;
    b2Body* lower = makeBox(race->getWorld(), b2Vec2(20, 10), b2_staticBody);
    b2Body* upper = makeBox(race->getWorld(), b2Vec2(20, 10.9f));
    // The same overlap as in the test before, but no setReportContacts call, so the silence comes
    // from the mask and not from a lack of contact.
    race->addNodeToLevel(RecordingBodyNode::make(lower, race, &journal, "lower"), 3, false);
    race->addNodeToLevel(RecordingBodyNode::make(upper, race, &journal, "upper"), 3, false);
    rig.step(3);
    EXPECT_TRUE(journal.empty());
}

// ---------------------------------------------------------------------------
// Scenery

TEST_F(RaceSceneTest, BuildsTheLayersOfTheRace)
{
    TestRace* race = startRace(drawing());
    ASSERT_NE(race->getParallax(), nullptr);
    EXPECT_EQ(race->getParallax()->getParent(), race);
    EXPECT_EQ(race->getFirstBatch()->getParent(), race);
    EXPECT_EQ(race->getFirstBatch()->getZOrder(), 10);
    EXPECT_FALSE(race->getSecondBatch()->isVisible());
    ASSERT_NE(race->getParaiPadScale(), nullptr);
    EXPECT_EQ(race->getParaiPadScale()->getZOrder(), -5);
    ASSERT_NE(race->getWhiteout(), nullptr);
    EXPECT_EQ(race->getWhiteout()->getOpacity(), 0);
    EXPECT_FALSE(race->getDisco()->isVisible());
    // Sky, nuke flash, near and far hills below level 10.
    EXPECT_EQ(race->getParallax()->getEntries().size(), 4u + 1u);
    // The ground hangs below the parallax node and is the extra entry in the count above.
    auto grounds = testing_support::EngineTestRig::findAll<Texturedpath>(race->getParallax());
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_EQ(grounds[0]->getZOrder(), 15);
    EXPECT_EQ(race->getTerrainBodies().size(), 1u);
    EXPECT_FALSE(race->getTerrainBodies()[0]->IsAwake());
}

TEST_F(RaceSceneTest, ShakeMovesTheBackgroundUntilStopped)
{
    TestRace* race = startRace(drawing());
    race->shakeScreen(true);
    rig.step();
    EXPECT_FLOAT_EQ(race->getParaiPadScale()->getPositionX(), 3);
    race->shakeScreen(false);
    // Stopping must bring the background back to 0 and not leave it at the offset of the last
    // shake.
    rig.step(10);
    EXPECT_FLOAT_EQ(race->getParaiPadScale()->getPositionX(), 0);
}

TEST_F(RaceSceneTest, GivingUpEndsTheRace)
{
    TestRace* race = startRace(drawing());
    // Called with 0 and false this ends the race at once; the state changes without a frame in
    // between.
    race->increaseLife(0, false);
    EXPECT_EQ(race->getGameState(), GameStateGaveUp);
}

TEST_F(RaceSceneTest, MissingTileMapIsSkippedWithALogLine)
{
    engine::FileUtils::shared()->setNameResolver(
        [](const std::string& name) { return name == "ss-hills.tmx" ? std::string("no-such-map.tmx") : name; });
    TestRace* race = startRace(drawing());
    // The resolver sits on the shared file utilities and would redirect the map for later tests
    // too. It can go as soon as the race has started, because the scenery is loaded by then.
    engine::FileUtils::shared()->setNameResolver(nullptr);
    EXPECT_TRUE(rig.logged("GameNode: scenery map ss-hills.tmx is missing; skipped"));
    // Sky, nuke flash and far hills remain, with the ground.
    EXPECT_EQ(race->getParallax()->getEntries().size(), 3u + 1u);
    rig.step(3);
    EXPECT_EQ(race->getGameState(), GameStateRacing);
}

TEST_F(RaceSceneTest, BurningFuelStopsAtEmpty)
{
    TestRace* race = startRace(drawing());
    // Wraps the four gauges in the same three calls so that one loop can check them all. Magic is
    // counted in whole numbers, hence the casts around it.
    struct Gauge {
        const char* name;
        std::function<void(float)> fill;
        std::function<bool(float)> burn;
        std::function<float()> left;
    } gauges[] = {
        {"burn", [&](float v) { race->setBurnRemaining(v); }, [&](float a) { return race->decreaseBurn(a); },
         [&] { return race->getBurnRemaining(); }},
        {"angled", [&](float v) { race->setABurnRemaining(v); }, [&](float a) { return race->decreaseBurnA(a); },
         [&] { return race->getABurnRemaining(); }},
        {"vertical", [&](float v) { race->setVBurnRemaining(v); }, [&](float a) { return race->decreaseBurnV(a); },
         [&] { return race->getVBurnRemaining(); }},
        {"magic", [&](float v) { race->setMagicRemaining(static_cast<int>(v)); },
         [&](float a) { return race->decreaseMagic(static_cast<int>(a)); },
         [&] { return static_cast<float>(race->getMagicRemaining()); }},
    };
    for (const Gauge& gauge : gauges) {
        gauge.fill(4);
        EXPECT_TRUE(gauge.burn(3)) << gauge.name;
        EXPECT_FLOAT_EQ(gauge.left(), 1) << gauge.name;
        // Only 1 is left when 2 are asked for: the call reports false, yet it uses up the
        // remainder and stops at 0 instead of -1.
        EXPECT_FALSE(gauge.burn(2)) << gauge.name;
        EXPECT_FLOAT_EQ(gauge.left(), 0) << gauge.name;
    }
    // 90 + 25 would be 115; the gauge stops at kFullBurn.
    race->setBurnRemaining(90);
    race->increaseBurn(25);
    EXPECT_FLOAT_EQ(race->getBurnRemaining(), GameNode::kFullBurn);
}

TEST_F(RaceSceneTest, ScoreAndFirefliesAdd)
{
    TestRace* race = startRace(drawing());
    race->increaseScore(50);
    race->increaseScore(25);
    EXPECT_EQ(race->getScore(), 75u);
    race->increaseFireflies(2);
    EXPECT_EQ(race->getFireflies(), 2u);
}

// ---------------------------------------------------------------------------
// Landings

namespace {

// A vehicle whose air time the test sets.
class AirborneHero : public Hero {
public:
    // Takes the place of the measured air time, so a case can name a flight of 3.5 s without
    // running one.
    float airTime() override { return air; }

    float air = 0;
};

}  // namespace

// One landing: downward speed is negative, and rollGravity is the application setting that must be
// high enough for the roll to count.
struct LandingCase {
    const char* name;
    float verticalSpeed;
    float airTime;
    int rollGravity;
    bool amazing;
    bool perfect;
};

class PerfectLandingTest : public RaceTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(PerfectLandingTest, LandingsAreJudgedBySpeedAndAirTime)
{
    const LandingCase& landing = GetParam();
    app->setRollGravity(landing.rollGravity);
    TestRace* race = startRace(drawing());
    b2Body* body = makeBox(race->getWorld(), b2Vec2(10, 5));
    AirborneHero* hero = new AirborneHero();
    ASSERT_TRUE(hero->initWithBody(body, race));
    // Hands the reference from new to the autorelease pool, so the node lives on through the race
    // it is added to next.
    hero->autorelease();
    race->addNodeToLevel(hero, 3, false);
    ASSERT_EQ(race->getHero(), hero);
    hero->air = landing.airTime;
    // No frame runs between this and perfectLanding, so gravity cannot shift the speed; -14.9 and
    // -15 have to stay apart.
    body->SetLinearVelocity(b2Vec2(0, landing.verticalSpeed));
    race->perfectLanding();
    EXPECT_EQ(app->getAmazingLandingRoll(), landing.amazing);
    EXPECT_EQ(app->getPerfectLandingRoll(), landing.perfect);
}

// At -15 and 3.5 s a roll setting of 4 gives the amazing landing. With 3 it gives nothing, not
// even the perfect one, although a flight of 2 s at -16 gets that with a setting of 1. A speed of
// -14.9 or a flight of 1.5 s earns neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerfectLandingTest,
    ::testing::Values(LandingCase{"amazing", -15, 3.5f, 4, true, false},
                      LandingCase{"amazingWithoutRoll", -20, 3.5f, 3, false, false},
                      LandingCase{"perfect", -16, 2, 1, false, true},
                      LandingCase{"perfectWithoutRoll", -16, 2, 0, false, false},
                      LandingCase{"tooSlow", -14.9f, 3.5f, 4, false, false},
                      LandingCase{"tooShort", -20, 1.5f, 4, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceSceneTest, NodesOutlivingTheRaceForgetTheirBodies)
{
    TestRace* race = startRace(drawing());
    b2Body* body = makeBox(race->getWorld(), b2Vec2(5, 5));
    engine::RefPtr<RecordingBodyNode> node(RecordingBodyNode::make(body, race));
    race->addNodeToLevel(node.get(), 3, false);
    // Replacing the scene ends the race and its world while the test still holds the node. The
    // node must have dropped its body pointer by then, since the body goes with the world; race
    // and body are not used after this line.
    rig.show(engine::Scene::create());
    rig.step(2);
    EXPECT_EQ(node->getBody(), nullptr);
}

// ---------------------------------------------------------------------------
// Effects and camera hand-over

TEST_F(RaceSceneTest, WhiteoutAndNukeFlashFadeAway)
{
    TestRace* race = startRace(drawing());
    race->runWhiteout();
    // Full white is there at once and not after a frame; only the way back to 0 takes time.
    EXPECT_EQ(race->getWhiteout()->getOpacity(), 255);
    rig.stepSeconds(0.3f);
    EXPECT_EQ(race->getWhiteout()->getOpacity(), 0);

    engine::Sprite* flash = race->getNukeFlash();
    ASSERT_NE(flash, nullptr);
    race->runNuke();
    EXPECT_EQ(flash->getOpacity(), 255);
    EXPECT_FLOAT_EQ(flash->getScale(), 1.3f);
    rig.stepSeconds(3.1f);
    EXPECT_EQ(flash->getOpacity(), 0);
    // The flash grows from 1.3 to 1.6 while it fades. The scale is built up over many frames, so
    // it is compared with a small tolerance.
    EXPECT_NEAR(flash->getScale(), 1.6f, 1e-4);
}

TEST_F(RaceSceneTest, SlowWhiteoutSwapsInTheNextBackdrop)
{
    TestRace* race = startRace(drawing());
    const size_t entries = race->getParallax()->getEntries().size();
    const int background = race->getBackgroundNumber();
    race->runWhiteoutSlow();
    rig.stepSeconds(1.2f);
    EXPECT_EQ(race->getBackgroundNumber(), background + 1);
    // The first swap adds one entry to the parallax node, while the ones built at the start stay
    // in it.
    EXPECT_EQ(race->getParallax()->getEntries().size(), entries + 1);
    // The next swap replaces that backdrop.
    race->swapBackgrounds();
    // Gives the second swap time to finish. The count stays at entries + 1, so the backdrop added
    // before has been taken out and they do not pile up.
    rig.stepSeconds(0.6f);
    EXPECT_EQ(race->getBackgroundNumber(), background + 2);
    EXPECT_EQ(race->getParallax()->getEntries().size(), entries + 1);
}

TEST_F(RaceSceneTest, FollowSpriteHandsTheCameraOver)
{
    TestRace* race = startRace(drawing());
    engine::Node* leader = engine::Node::create();
    engine::Node* other = engine::Node::create();
    race->addChild(leader, 3);
    race->addChild(other, 3);
    race->followSprite(leader);
    CameraFollow* first = race->getCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), GameNode::kCameraTag);
    // Following the same node again keeps the running camera, so its zoom and timers are not
    // started over.
    race->followSprite(leader);
    EXPECT_EQ(race->getCamera(), first);
    race->followSprite(other);
    ASSERT_NE(race->getCamera(), first);
    EXPECT_EQ(race->getCamera()->getFollowedNode(), other);
    // The camera runs as a tagged action on the race layer. Finding the new one under the tag
    // shows that the old one no longer holds it after the hand-over.
    EXPECT_EQ(race->getActionByTag(GameNode::kCameraTag), race->getCamera());
}
