/*
 * Sets up the application and overlay that HUD tests share, and restores the resource root
 * afterwards. Tests adjust race and app first, then call buildHud, which puts the overlay on a
 * running scene.
 */
#include "tests/hud/HudFixture.h"

#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"

namespace hud_test {

HudFixture::HudFixture(engine::Size design) : rig(engine::Size(960, 640), design)
{
    // The root is shared by the whole process, so the old value is saved before it is replaced.
    previousRoot = engine::FileUtils::shared()->getResourceRoot();
    engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
    app = std::make_unique<GameApplication>();
    useLayout(engine::Point(1, 1), 1);
    app->setStingers(3);
    app->setSupers(3);
}

HudFixture::~HudFixture()
{
    engine::FileUtils::shared()->setResourceRoot(previousRoot);
}

void HudFixture::useLayout(const engine::Point& ratio, float scale)
{
    app->setTabletRatio(ratio);
    app->setTabletScale(scale);
}

VornHUD* HudFixture::buildHud()
{
    scene = engine::Scene::create();
    hud = VornHUD::VornHUDWithGameNode(&race);
    if (hud) {
        scene->addChild(hud);
    }
    rig.show(scene);
    // Null when the overlay could not be made; the scene is shown regardless.
    return hud;
}

int HudFixture::played(const std::string& name) const
{
    int count = 0;
    for (const auto& event : rig.sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) {
        count += event.name == name ? 1 : 0;
    }
    return count;
}

}  // namespace hud_test
