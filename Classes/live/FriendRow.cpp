/*
 * Builds one row of the friends list as a button with child nodes laid out inside it. make creates
 * the row and then adds the action button, the label and, for an online friend, the trophy count
 * and head. Offsets are multiplied by the application's tablet scale, while right-hand positions
 * start from the row's own width. A child whose image or font cannot be created is left out, and
 * the row is still returned.
 */
#include "Classes/live/FriendRow.h"

#include <cstdio>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseStep = 0.5f;
const engine::Color3B kOnlineTint(100, 255, 100);

// Falls back to 1 when there is no application object, so rows can be built without one.
float tabletScale() {
    GameApplication* app = GameApplication::sharedApplication();
    return app ? app->getTabletScale() : 1.0f;
}

}  // namespace

// The row keeps rowPressed, while actionPressed goes to the button inside it. The row's sound,
// bounce and scaling are switched off, so pressing it leaves its children still.
SoundMenuItem* FriendRow::make(const Content& content, engine::MenuItem::Callback rowPressed,
                               engine::MenuItem::Callback actionPressed) {
    SoundMenuItem* row = SoundMenuItem::itemFromNormalImage(kRowImage, "", std::move(rowPressed));
    if (!row) {
        return nullptr;
    }
    row->setNoSound(true);
    row->setBounceWhenSelected(false);
    row->setScaleWhenSelected(false);
    const float s = tabletScale();
    if (content.kind == Kind::Online) {
        row->setColor(kOnlineTint);
    }
    addActionButton(row, content, std::move(actionPressed), s);
    addLabel(row, content, s);
    if (content.kind == Kind::Online) {
        addOnlineDetails(row, content, s);
    }
    return row;
}

// Finds the menu by the tag addActionButton gave it and takes its first child, the only one put
// there. Null for a null row, a row built without a button, or a child of another type.
SoundMenuItem* FriendRow::actionButtonOf(engine::Node* row) {
    engine::Node* menu = row ? row->getChildByTag(kActionMenuTag) : nullptr;
    if (!menu || menu->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<SoundMenuItem*>(menu->getChildren().front());
}

// The run of blanks inside the brackets leaves room for the coin that addLabel draws over the
// text, so this wording and the coin's position must change together.
std::string FriendRow::inviteText(bool freeCoins) {
    return freeCoins ? "Invite Friends (Free     )" : "Invite Friends";
}

// The sequence ends at scale 1, so each round starts where the last one ended. One round takes a
// second, and the pulse runs until the node's actions are stopped.
void FriendRow::pulse(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseStep, kPulseScale), engine::ScaleTo::create(kPulseStep, 1.0f))));
}

const char* FriendRow::actionFrame(Kind kind) {
    switch (kind) {
        case Kind::Invite: return "invite.png";
        case Kind::Online: return "playmatch.png";
        case Kind::Offline: return "nudge.png";
    }
    // Reached only by a value outside the enum, which is then shown as an offline friend.
    return "nudge.png";
}

void FriendRow::addLabel(engine::Node* row, const Content& content, float s) {
    const engine::Size size = row->getContentSize();
    const bool invite = content.kind == Kind::Invite;
    engine::LabelBMFont* label = engine::LabelBMFont::create(invite ? inviteText(content.freeCoins) : content.name, kFont);
    if (label) {
        // Anchored at the middle of its left edge, so names of any length start at the same x and
        // grow to the right.
        label->setAnchorPoint(engine::Point(0, 0.5f));
        label->setPosition(engine::Point(40 * s, size.height / 2));
        row->addChild(label, 1);
    }
    if (invite && content.freeCoins) {
        if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("vorncoin.png")) {
            coin->setPosition(engine::Point(235 * s, 35 * s));
            row->addChild(coin, 2);
        }
    }
}

void FriendRow::addActionButton(engine::Node* row, const Content& content, engine::MenuItem::Callback pressed,
                                float s) {
    SoundMenuItem* button = SoundMenuItem::itemFromSpriteFrameWithInt(actionFrame(content.kind), std::move(pressed),
                                                                      content.index);
    // Without a button there is no menu either, and actionButtonOf then answers null for this row.
    MenuPlus* menu = button ? MenuPlus::menuWithItems({button}) : nullptr;
    if (!menu) {
        return;
    }
    const engine::Size size = row->getContentSize();
    menu->setPosition(engine::Point(size.width - 50 * s, size.height - 12 * s));
    button->setPosition(engine::Point(0, 0));
    // The depth puts the menu above the label (1) and the coin (2).
    row->addChild(menu, kActionMenuDepth, kActionMenuTag);
    if (content.pulse) {
        pulse(button);
    }
}

void FriendRow::addOnlineDetails(engine::Node* row, const Content& content, float s) {
    const engine::Size size = row->getContentSize();
    if (engine::Sprite* trophy = engine::Sprite::createWithSpriteFrameName("trophysmall.png")) {
        trophy->setPosition(engine::Point(size.width - 50 * s, 17 * s));
        row->addChild(trophy);
        // The number is a child of the trophy, so it is missing when the trophy is. Its right edge
        // sits at the trophy's left edge, and longer numbers grow away from the icon.
        char ranking[16];
        std::snprintf(ranking, sizeof ranking, "%d", content.ranking);
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(ranking, kFont)) {
            label->setAnchorPoint(engine::Point(1, 0.5f));
            label->setPosition(engine::Point(0, 8 * s));
            trophy->addChild(label);
        }
    }
    char head[32];
    // Skins count from 0 but the images from 1: skin 0 shows head1.png.
    std::snprintf(head, sizeof head, "head%d.png", content.skin + 1);
    if (engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(head)) {
        face->setPosition(engine::Point(size.width - 150 * s, 20 * s));
        row->addChild(face);
    }
}
