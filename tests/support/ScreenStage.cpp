/*
 * Prepares and clears the shared state around a game-screen test. The engine's file and sprite
 * caches, the application, its stores and the live manager are reached through shared accessors,
 * so what one test leaves there would be seen by the next.
 */
#include "tests/support/ScreenStage.h"

#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/TabletAssetResolver.h"
#include "Classes/live/VornLiveManager.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace testing_support {

const std::vector<DesignSize>& layoutDesignSizes() {
    static const std::vector<DesignSize> sizes = {{"Phone480x320", 480, 320}, {"Tablet1280x720", 1280, 720}};
    return sizes;
}

std::unique_ptr<EngineTestRig> ScreenStage::openRig(const std::string& assetDir, const std::string& saveFolder,
                                                    const engine::Size& design) {
    // Window and design get the same size, so one design unit is one window pixel.
    auto rig = std::make_unique<EngineTestRig>(design, design);
    engine::FileUtils::shared()->setResourceRoot(assetDir);
    engine::FileUtils::shared()->setWritablePath(saveFolder);
    // Frames cached by an earlier test could otherwise stand in for those under assetDir.
    engine::SpriteFrameCache::shared()->removeSpriteFrames();
    return rig;
}

void ScreenStage::dropApplication() {
    delete GameApplication::sharedApplication();
    SettingsStore::purgeSharedUserDefault();
    CheckpointStore::purgeSharedUserDefault();
    // The scale and the resolver are set apart from the application, so deleting it is not relied
    // on to reset them.
    TabletAssetResolver::setTabletScale(1.0f);
    engine::FileUtils::shared()->setLookupResolver(nullptr);
}

void ScreenStage::leaveLiveRoom() {
    VornLiveManager* manager = VornLiveManager::sharedManager();
    manager->setLoadingScreenNULL();
    manager->abortFindGame();
    manager->leaveGameChannel();
    manager->clearLivePlayers();
    manager->setPrivateGame(false);
}

}  // namespace testing_support
