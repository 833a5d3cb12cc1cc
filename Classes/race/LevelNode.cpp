/*
 * Feeds one row of the level table into the race. Nothing is copied or cached here: each override
 * looks the row up again by number_ and falls back to an empty result when there is none.
 */
#include "Classes/race/LevelNode.h"

#include "engine/Log.h"

LevelNode::LevelNode(unsigned number) : number_(number) {}

const LevelTable::Level* LevelNode::row() const
{
    return LevelTable::shared().level(number_);
}

void LevelNode::initGraphics()
{
    const LevelTable::Level* level = row();
    if (!level) {
        // Without a row the method ends before initCommonGraphics, so neither the level values nor
        // the common graphics are set up.
        engine::log("LevelNode: level %u is not in the level table", number_);
        return;
    }
    setLevel(level->number);
    setLevelWorld(level->world);
    initCommonGraphics();
    setScorePar(level->scorePar);
    if (level->setsTimePar) {
        setTimePar(level->timePar);
    }
}

std::string LevelNode::SVGFileName()
{
    const LevelTable::Level* level = row();
    return level ? level->svgFileName : std::string();
}

engine::Rect LevelNode::contentRect()
{
    const LevelTable::Level* level = row();
    return level ? level->contentRect : engine::Rect(0, 0, 0, 0);
}

bool LevelNode::inLoopArea(const engine::Point& point)
{
    const LevelTable::Level* level = row();
    return level && level->inLoopArea(point);
}
