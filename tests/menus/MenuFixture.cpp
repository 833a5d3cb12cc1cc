/*
 * Gives each menu test the same start: the asset root, a freshly loaded sprite atlas, an empty
 * running scene and cleared recordings. The root is set first because the atlas is looked up
 * beneath it.
 */
#include "tests/menus/MenuFixture.h"

#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

void MenuFixture::SetUp() {
    engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
    engine::SpriteFrameCache::shared()->removeSpriteFrames();
    ASSERT_TRUE(engine::SpriteFrameCache::shared()->addSpriteFramesWithFile("vornsprites.plist"));
    scene = rig.show(engine::Scene::create());
    rig.clearRecordings();
}

void MenuFixture::TearDown() {
    // Showing an empty scene takes the test's menus off the screen before the fixture's members
    // are destroyed, as their callbacks point into it.
    rig.show(engine::Scene::create());
}

engine::MenuItem::Callback MenuFixture::recorder(const std::string& name) {
    return [this, name](engine::Ref*) { activated.push_back(name); };
}

engine::Point MenuFixture::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

std::vector<std::string> MenuFixture::effectsPlayed() const {
    std::vector<std::string> names;
    for (const auto& event : rig.sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) {
        names.push_back(event.name);
    }
    return names;
}
