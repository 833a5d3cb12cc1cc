#pragma once

#include "Classes/race/GameNode.h"
#include "Classes/race/LevelTable.h"

// A race of one of the 75 levels: its number, world, pars, track file,
// camera bounds and loops come from the level table.
class LevelNode : public GameNode {
public:
    // Sets Level and LevelWorld, builds the common graphics, then the pars
    // (a level without a time par keeps the default).
    void initGraphics() override;
    std::string SVGFileName() override;
    engine::Rect contentRect() override;
    bool inLoopArea(const engine::Point& point) override;

    unsigned getLevelNumberInTable() const { return number_; }

protected:
    // number must lie in 1-75 (the level classes guarantee it).
    explicit LevelNode(unsigned number);

private:
    const LevelTable::Level* row() const;

    unsigned number_;
};
