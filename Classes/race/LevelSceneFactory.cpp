/*
 * Maps a level number known at run time to the matching Level class, through a table of scene
 * functions built at compile time.
 */
#include "Classes/race/LevelSceneFactory.h"

#include "Classes/race/Level.h"
#include "engine/Log.h"

#include <array>
#include <utility>

namespace {

using SceneMaker = engine::Scene* (*)();

template <size_t... Index>
constexpr std::array<SceneMaker, sizeof...(Index)> makeSceneTable(std::index_sequence<Index...>)
{
    // The pack expands to &Level<1>::scene, &Level<2>::scene and so on, so index 0 holds level 1.
    return {&Level<Index + 1>::scene...};
}

constexpr std::array<SceneMaker, LevelTable::kLevelCount> kSceneMakers =
    makeSceneTable(std::make_index_sequence<LevelTable::kLevelCount>());

}  // namespace

engine::Scene* LevelSceneFactory::sceneForLevel(int level)
{
    if (level < 1 || level > static_cast<int>(kSceneMakers.size())) {
        engine::log("LevelSceneFactory: there is no level %d", level);
        return nullptr;
    }
    return kSceneMakers[static_cast<size_t>(level - 1)]();
}
