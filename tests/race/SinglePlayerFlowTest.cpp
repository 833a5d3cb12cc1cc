/*
 * Checks which screen follows when a race is shown with its level-select or next-level flag
 * already set. Each case builds a race scene, sets the level and flags, shows it, steps the clock
 * and searches the running scene for the three possible successors.
 */
#include "tests/race/RaceFixture.h"

#include "Classes/app/GameApplication.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/SelectLevelWorld.h"
#include "Classes/menus/SelectWorldScene.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"

namespace {

using SinglePlayerFlow = RaceTest;

enum class Leads { LevelGrid, WorldCarousel, NextLoading };

// A race entered with the older flow's flags leaves as soon as it is shown.
TEST_F(SinglePlayerFlow, AFlaggedRaceLeavesForTheLevelGridTheWorldsOrTheNextLevel)
{
    struct Case {
        const char* name;
        unsigned level;
        bool levelSelect;
        bool nextLevel;
        Leads leads;
        int worldItem;
    };
    // Levels 30 and 75 lead to the carousel with items 3 and 5 selected; the other two cases leave
    // the item at 0.
    const Case cases[] = {
        {"level select", 7, true, false, Leads::LevelGrid, 0},
        {"next level inside a world", 3, false, true, Leads::NextLoading, 0},
        {"next level at a world's end", 30, false, true, Leads::WorldCarousel, 3},
        {"next level after the last", 75, false, true, Leads::WorldCarousel, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One application serves all the cases, so the item chosen by an earlier one must be
        // cleared.
        app->setSelectWorldItem(0);
        TestRace* race = nullptr;
        engine::Scene* scene = TestRace::scene(folder.write("track.svg", drawing()), &factory, &race);
        // The flags have to be in place before rig.show, because the race acts on them as soon as
        // it is shown.
        race->setLevel(c.level);
        race->setLevelWorld(1);
        race->setGotoLevelSelect(c.levelSelect);
        race->setNextLevelGoNow(c.nextLevel);
        rig.show(scene);
        // The loading screen comes at once and soon moves on; the others fade in.
        rig.stepSeconds(c.leads == Leads::NextLoading ? 0.1f : 0.7f);
        engine::Scene* shown = rig.runningScene();
        ASSERT_NE(shown, nullptr);
        // Comparing presence with the expected lead also demands that the other two screens are
        // absent.
        EXPECT_EQ(!rig.findAll<SelectLevelWorld>(shown).empty(), c.leads == Leads::LevelGrid);
        EXPECT_EQ(!rig.findAll<SelectWorldScene>(shown).empty(), c.leads == Leads::WorldCarousel);
        EXPECT_EQ(!rig.findAll<LoadingScene>(shown).empty(), c.leads == Leads::NextLoading);
        EXPECT_EQ(app->getSelectWorldItem(), c.worldItem);
    }
}

}  // namespace
