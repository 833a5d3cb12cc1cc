/*
 * Starts a race for tests from an SVG drawing built in memory. SetUp has to run first, as it
 * creates the application and sets the asset folder; startRace then writes the drawing to a
 * temporary file and gives the rig a scene around a DrawnRace. The race comes back through an out
 * parameter and is kept for hero() to read.
 */
#include "tests/vehicle/VehicleRace.h"

#include "Classes/app/GameApplication.h"
#include "Classes/race/HeroVorn.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

engine::Scene* DrawnRace::scene(const std::string& svgPath, unsigned level, DrawnRace** out)
{
    DrawnRace* race = new DrawnRace(svgPath, level);
    *out = race;
    return sceneWithLayer(race);
}

void DrawnRace::initGraphics()
{
    setLevel(level_);
    // The world number stays 1 whatever level the test asks for.
    setLevelWorld(1);
    initCommonGraphics();
}

void VehicleRaceTest::SetUp()
{
    app = std::make_unique<GameApplication>();
    app->setTabletScale(1);
    app->setTabletRatio(engine::Point(1, 1));
    app->setRetinaScale(1);
    engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
}

std::string VehicleRaceTest::drawing(const std::string& extraShapes)
{
    // The ground's top is at y 1840 of 2000, so it is (2000 - 1840) / 40 = 4 m high, and the end
    // walls reach (2000 - 800) / 40 = 30 m.
    return "<?xml version=\"1.0\"?>\n"
           "<svg xmlns:sodipodi=\"urn:a\" xmlns:inkscape=\"urn:b\" width=\"8160\" height=\"2000\">\n"
           "<g inkscape:label=\"physics:track\">\n"
           "<path id=\"ground\" d=\"M 0,2000 L 0,800 L 160,800 L 160,1840 L 8000,1840 L 8000,800 L 8160,800 "
           "L 8160,2000 Z\" game_data=\"object=texturedpath_grass\"/>\n"
           "<path id=\"start\" sodipodi:type=\"arc\" sodipodi:cx=\"720\" sodipodi:cy=\"1816\" sodipodi:rx=\"20\" "
           "sodipodi:ry=\"20\" d=\"M 740,1816 A 20,20 0 1 1 700,1816 A 20,20 0 1 1 740,1816 Z\" "
           "physics=\"type=dynamic\" game_data=\"object=heroround\"/>\n" +
           extraShapes + "</g>\n</svg>\n";
}

DrawnRace* VehicleRaceTest::startRace(const std::string& extraShapes, unsigned level)
{
    race_ = nullptr;
    rig.show(DrawnRace::scene(folder.write("track.svg", drawing(extraShapes)), level, &race_));
    return race_;
}

// Null before a race starts or when its hero is of another type.
HeroVorn* VehicleRaceTest::hero() const
{
    return race_ ? dynamic_cast<HeroVorn*>(race_->getHero()) : nullptr;
}
