/*
 * Checks what the four podium rows look like when the local racer, Ann, comes second. The screen
 * is built once, and one loop compares each row's car sprite with a table entry, finding its parts
 * by tag, depth or text among the children.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/LobbyRacerCard.h"
#include "Classes/live/WinnersPodiumRow.h"
#include "Classes/live/WinnersVorn.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "tests/results/ResultsFixture.h"

namespace {

class ResultsPodium : public ResultsFixture {};

TEST_F(ResultsPodium, RowsShowLevelsNamesAndTheLastRowWithoutWheels) {
    roomWithMyPlace(2);
    // Second place adds 15, so 2490 becomes 2505 and crosses the 2500 mark where level 25 begins;
    // the row must show "25".
    app().setRanking(2490);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* name;
        const char* level;
        bool wheels;
        float scale;
    } rows[] = {{"P2", "41", true, 1},
                {"Ann", "25", true, 0.75f},
                {"P3", "41", true, 0.65f},
                {"P4", "41", false, 0.5f}};
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        // Rows count from 1 like places, the table from 0.
        const auto& expected = rows[row - 1];
        engine::Sprite* car = screen->podiumRow(row);
        ASSERT_NE(car, nullptr);
        EXPECT_FLOAT_EQ(car->getScaleX(), expected.scale);
        auto* level = dynamic_cast<engine::LabelBMFont*>(car->getChildByTag(WinnersPodiumRow::kLevelTag));
        ASSERT_NE(level, nullptr);
        // The own row already shows the level the reward brings (2490 + 15).
        EXPECT_EQ(level->getString(), expected.level);
        EXPECT_NE(car->getChildByTag(WinnersPodiumRow::kStarTag), nullptr);
        int wheels = 0;
        bool named = false;
        for (engine::Node* child : car->getChildren()) {
            // Wheels are recognised by their depth alone. The last row has its two wheels as well,
            // only hidden, so the count below is 2 for each row.
            if (child->getZOrder() == LobbyRacerCard::kWheelDepth) {
                ++wheels;
                EXPECT_EQ(child->isVisible(), expected.wheels);
            }
            auto* label = dynamic_cast<engine::LabelBMFont*>(child);
            if (label && label->getString() == expected.name) {
                named = true;
                // y grows upwards, so a greater y puts the name above the level.
                EXPECT_GT(label->getPosition().y, level->getPosition().y);
            }
        }
        EXPECT_EQ(wheels, 2);
        EXPECT_TRUE(named);
    }
    // Asking past the last row gives null instead of reading beyond the rows.
    EXPECT_EQ(screen->podiumRow(5), nullptr);
}

}  // namespace
