#include "Classes/menus/RaceSceneFactory.h"

#include "Classes/race/LevelTable.h"
#include "engine/Log.h"

namespace {

RaceSceneFactory::Maker& installedMaker() {
    static RaceSceneFactory::Maker maker;
    return maker;
}

}  // namespace

void RaceSceneFactory::setMaker(Maker maker) {
    installedMaker() = std::move(maker);
}

bool RaceSceneFactory::hasMaker() {
    return static_cast<bool>(installedMaker());
}

engine::Scene* RaceSceneFactory::sceneForLevel(int level) {
    if (level < 1 || level > static_cast<int>(LevelTable::kLevelCount)) {
        engine::log("RaceSceneFactory: no level %d", level);
        return nullptr;
    }
    if (!installedMaker()) {
        engine::log("RaceSceneFactory: no race scene maker for level %d", level);
        return nullptr;
    }
    engine::Scene* scene = installedMaker()(level);
    if (!scene) {
        engine::log("RaceSceneFactory: level %d gave no race scene", level);
    }
    return scene;
}
