/*
 * Prepares the application state for race tests and builds races whose level comes from a drawing.
 * Drawing text goes to a temp file and from there takes the same path as a drawing already on
 * disk: the scene is built around a TestRace and shown by the rig. Application, routes and scales
 * are set in SetUp, before any test body builds a race.
 */
#include "tests/race/RaceFixture.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

RecordingBodyNode* RecordingBodyNode::make(b2Body* body, GameNode* game, std::vector<std::string>* journal,
                                           const std::string& name)
{
    RecordingBodyNode* node = new RecordingBodyNode();
    node->journal_ = journal;
    node->name_ = name;
    return engine::autoreleased(node, node->initWithBody(body, game));
}

void RecordingBodyNode::note(const std::string& event)
{
    if (journal_) {
        // An entry is name, space, event, so a node named "a" leaves "a begin". Nodes given the
        // same journal write into one list, which keeps the order of events across them.
        journal_->push_back(name_ + " " + event);
    }
}

TestRace::TestRace(const std::string& svgPath, const LevelObjectFactory* factory) : svgPath_(svgPath)
{
    setObjectFactory(factory);
}

engine::Scene* TestRace::scene(const std::string& svgPath, const LevelObjectFactory* factory, TestRace** out)
{
    TestRace* race = new TestRace(svgPath, factory);
    *out = race;
    // The pointer handed out is a plain one and keeps nothing alive, so it may be used only while
    // the scene stands.
    return sceneWithLayer(race);
}

void TestRace::initGraphics()
{
    setLevel(1);
    setLevelWorld(1);
    initCommonGraphics();
}

void RaceTest::SetUp()
{
    app = std::make_unique<GameApplication>();
    CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    app->setTabletScale(1);
    app->setTabletRatio(engine::Point(1, 1));
    app->setRetinaScale(1);
    engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
}

std::string RaceTest::drawing(const std::string& extraShapes)
{
    // The floor at 1840 runs between two walls, each 160 wide and topped at 800. The extra shapes
    // land in the same physics group, after the ground.
    return "<?xml version=\"1.0\"?>\n"
           "<svg xmlns:sodipodi=\"urn:a\" xmlns:inkscape=\"urn:b\" width=\"8160\" height=\"2000\">\n"
           "<g inkscape:label=\"physics:track\">\n"
           "<path id=\"ground\" d=\"M 0,2000 L 0,800 L 160,800 L 160,1840 L 8000,1840 L 8000,800 L 8160,800 "
           "L 8160,2000 Z\" game_data=\"object=texturedpath_grass\"/>\n" +
           extraShapes + "</g>\n</svg>\n";
}

TestRace* RaceTest::startRace(const std::string& svgText)
{
    return startRaceFromFile(folder.write("track.svg", svgText));
}

TestRace* RaceTest::startRaceFromFile(const std::string& path)
{
    TestRace* race = nullptr;
    rig.show(TestRace::scene(path, &factory, &race));
    return race;
}
