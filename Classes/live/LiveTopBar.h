#pragma once

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}  // namespace engine

class GameApplication;

// The coin, cash and trophy panels along the top of the live screens, with their labels and the level bar.
class LiveTopBar {
public:
    struct Parts {
        engine::LabelBMFont* coins = nullptr;
        engine::LabelBMFont* cash = nullptr;
        engine::LabelBMFont* level = nullptr;
        engine::LabelBMFont* trophies = nullptr;
        engine::Sprite* levelBar = nullptr;
    };

    // Adds the panels to parent (labels at labelDepth) from the player's current totals.
    static Parts build(engine::Node& parent, const GameApplication& game, int labelDepth);
    // How far the level bar is filled for a trophy total, 0 up to (not including) 1.
    static float levelProgress(int trophies);

private:
    static engine::Sprite* addLevelBar(engine::Sprite& starBack, const GameApplication& game);
};
