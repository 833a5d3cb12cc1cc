/*
 * Checks the JSON text of a report filled in by hand, and the search for the class name of the
 * screen on show. Neither needs a running game: the first test sets plain fields, and the second
 * builds small scene trees and passes their root to screenName.
 */
#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "host/DesktopReport.h"

namespace {

// Plays the part of a game screen: what matters is that its class lies outside the engine
// namespace.
class ProbeScreen : public engine::Layer {
public:
    static ProbeScreen* node() {
        ProbeScreen* screen = new ProbeScreen();
        return engine::autoreleased(screen, screen->init());
    }
};

TEST(DesktopReportTest, RaceAndLiveSections) {
    host::DesktopReport report;
    report.frames = 3;
    report.hasRace = true;
    // The false flag makes the local id null, whatever number follows it, and an empty list of
    // finish times is null too.
    report.race = {12, "racing", 2, false, 0, {}};
    report.hasLive = true;
    // The quote inside the channel name has to come out escaped to keep the JSON valid.
    report.live = {"room\"7", 4, 10, 12};
    EXPECT_EQ(report.toJson(),
              "{\"frames\": 3, \"screen\": null, \"race\": {\"level\": 12, \"state\": \"racing\", \"match_type\": 2, "
              "\"local_live_id\": null, \"finish_times\": null}, \"live\": {\"channel\": \"room\\\"7\", \"racers\": 4, "
              "\"sent\": 10, \"received\": 12}, \"balances\": null}\n");

    // The live values stay filled in; the flag alone turns the section into null.
    report.hasLive = false;
    // With the flag true the id 2 is printed. Racer numbers become quoted keys, and whole times
    // such as 999 appear without decimals.
    report.race = {5, "finished", 13, true, 2, {{2, 41.5}, {7, 999}, {9, 0}}};
    EXPECT_EQ(report.toJson(),
              "{\"frames\": 3, \"screen\": null, \"race\": {\"level\": 5, \"state\": \"finished\", \"match_type\": 13, "
              "\"local_live_id\": 2, \"finish_times\": {\"2\": 41.5, \"7\": 999, \"9\": 0}}, \"live\": null, "
              "\"balances\": null}\n");
}

TEST(DesktopReportTest, ScreenIsTheGameClassNearestTheScene) {
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    scene->addChild(backdrop);
    backdrop->addChild(ProbeScreen::node());
    // The engine's own backdrop is nearer the scene but is passed over for the game class below
    // it.
    EXPECT_EQ(host::DesktopReport::screenName(scene.get()), "(anonymous namespace)::ProbeScreen");

    engine::RefPtr<engine::Scene> engineOnly(engine::Scene::create());
    engineOnly->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
    // With no game class in the tree, the engine layer is named rather than the scene.
    EXPECT_EQ(host::DesktopReport::screenName(engineOnly.get()), "engine::LayerColor");

    engine::RefPtr<engine::Scene> bare(engine::Scene::create());
    EXPECT_EQ(host::DesktopReport::screenName(bare.get()), "engine::Scene");
    EXPECT_EQ(host::DesktopReport::screenName(nullptr), "");
}

}  // namespace
