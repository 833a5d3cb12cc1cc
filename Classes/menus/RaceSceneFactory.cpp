/*
 * Picks where a race scene comes from, one process-wide maker or the level classes, after a range
 * check that applies to both.
 */
#include "Classes/menus/RaceSceneFactory.h"

#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/LevelTable.h"
#include "engine/Log.h"

namespace {

RaceSceneFactory::Maker& installedMaker() {
    // Built on first use, so setMaker works even when it is called during another file's static
    // initialisation.
    static RaceSceneFactory::Maker maker;
    return maker;
}

}  // namespace

void RaceSceneFactory::setMaker(Maker maker) {
    installedMaker() = std::move(maker);
}

engine::Scene* RaceSceneFactory::sceneForLevel(int level) {
    if (level < 1 || level > static_cast<int>(LevelTable::kLevelCount)) {
        engine::log("RaceSceneFactory: no level %d", level);
        return nullptr;
    }
    const Maker& maker = installedMaker();
    engine::Scene* scene = maker ? maker(level) : LevelSceneFactory::sceneForLevel(level);
    if (!scene) {
        engine::log("RaceSceneFactory: level %d gave no race scene", level);
    }
    return scene;
}
