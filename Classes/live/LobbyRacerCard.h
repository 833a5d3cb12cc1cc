#pragma once

#include <string>

#include "engine/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class LivePlayer;

// The lobby's card of one racer: the car picture with its wheels and driver,
// the level badge with its number and the racer's name under the car.
class LobbyRacerCard {
public:
    static constexpr size_t kMaxNameLength = 59;
    static constexpr int kBadgeDepth = 100;
    static constexpr int kLevelDepth = 110;
    static constexpr int kWheelDepth = 4;
    static constexpr int kDriverDepth = -3;

    // The card of a record (the car sprite is its root), or null when the
    // car picture cannot be made. s is the tablet scale.
    static engine::Sprite* cardFor(const LivePlayer& player, bool privateRoom, bool friendRoom, float s);
    // Where the card of the n-th racer (n from 1) with this car goes: its
    // slot lowered by the car's offset.
    static engine::Point positionFor(int n, int carSkin, const engine::Size& window, float s);
    // The slot of the n-th racer; a fifth keeps (0, 0).
    static engine::Point slotFor(int n, const engine::Size& window, float s);
    // The name shown: a friend room adds the full name on a second line;
    // never longer than kMaxNameLength bytes, cut at a character boundary.
    static std::string nameText(const LivePlayer& player, bool friendRoom);
    // The badge frame of a player level (trophies / 100).
    static const char* badgeFrameForLevel(int level);
    // The badge with its level number, tinted for the level.
    static engine::Sprite* levelBadge(int level);

    // The racer's wheels (hidden unless withWheels) and driver on a car
    // picture of car carId; out-of-range skins show the first.
    static void addWheelsAndDriver(engine::Sprite* car, int carId, const LivePlayer& racer, bool withWheels, float s);

private:
    static void addLevel(engine::Sprite* car, int ranking, float s);
    static std::string cutToCharacters(const std::string& text, size_t maxBytes);
};
