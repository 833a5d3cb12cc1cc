/*
 * Sets up the application and resource root for the overlay tests, builds overlays on request and
 * filters the recorded audio events. The constructor redirects the process-wide resource root and
 * the destructor puts the old one back, so tests that run later are not affected.
 */
#include "tests/hud2/RaceFlowFixture.h"

#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace hud2_test {

RaceFlowFixture::RaceFlowFixture()
{
    previousRoot = engine::FileUtils::shared()->getResourceRoot();
    engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
    app = std::make_unique<GameApplication>();
    app->setTabletRatio(engine::Point(1, 1));
    app->setTabletScale(1);
    app->setRetinaScale(1);
}

RaceFlowFixture::~RaceFlowFixture()
{
    engine::FileUtils::shared()->setResourceRoot(previousRoot);
}

VornHUD* RaceFlowFixture::buildHud()
{
    scene = engine::Scene::create();
    hud = VornHUD::VornHUDWithGameNode(&race);
    // When creation fails the empty scene is still shown and null is returned, so callers have to
    // check the result.
    if (hud) {
        hud->setRaceFlow(&flow);
        scene->addChild(hud);
    }
    rig.show(scene);
    return hud;
}

LivePlayer* RaceFlowFixture::addRacer(int liveID, const std::string& name, int driver)
{
    // ownedRacers keeps the racer alive while flow.racers holds a plain pointer to it. Growing the
    // vector moves only the unique_ptr, so earlier pointers stay valid.
    ownedRacers.emplace_back(LivePlayer::livePlayer(liveID, name, 100));
    LivePlayer* racer = ownedRacers.back().get();
    racer->setDriverSkin(driver);
    flow.racers.push_back(racer);
    return racer;
}

std::vector<engine::RecordingAudioBackend::Event> RaceFlowFixture::effects(const std::string& name) const
{
    std::vector<engine::RecordingAudioBackend::Event> found;
    for (const auto& event : rig.sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) {
        if (event.name == name) {
            found.push_back(event);
        }
    }
    return found;
}

std::vector<std::string> RaceFlowFixture::musicPlayed() const
{
    std::vector<std::string> names;
    for (const auto& event : rig.sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayMusic)) {
        // A looping track gets a suffix, as in "vorn-title.mp3 looped", so one string comparison
        // checks both name and loop flag.
        names.push_back(event.name + (event.loop ? " looped" : ""));
    }
    return names;
}

}  // namespace hud2_test
