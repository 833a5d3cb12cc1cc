#pragma once

#include <string>

class ShopPurchase;
class SoundMenuItem;

namespace engine {
class Node;
}

// One carousel entry of the garage: the slot button carrying its carousel
// index, the item hanging from the claw, and the price (or, on a car the
// player's level does not reach yet, the level it needs on a star).
class ShopItemSlot {
public:
    static constexpr int kItemTag = 33;
    static constexpr int kClawBackTag = 45;
    static constexpr int kClawFrontTag = 46;
    static constexpr int kPriceTag = 22;
    static constexpr int kIconTag = 11;
    static constexpr int kFlameTag = 89;

    // The slot of the item at index on the carousel of kind (ShopPurchase::Kind).
    static SoundMenuItem* create(int kind, int index, const ShopPurchase& rules);

    // Frame names of the items, by id.
    static std::string itemFrame(int kind, int id);
    // The flame particle file of the exhaust fire with that id.
    static std::string flameFile(int fire);

    // Drops the price label and its icon (after a purchase or equip).
    static void removePrice(engine::Node* slot);

private:
    static void addItemSprite(SoundMenuItem* slot, int kind, int index, int id);
    static void addClaws(SoundMenuItem* slot, int kind);
    static void addPrice(SoundMenuItem* slot, int kind, int price);
    static void addRequiredLevel(SoundMenuItem* slot, int level);
};
