/*
 * Builds the pieces of a single chat row straight onto the caller's panel and keeps no state of
 * its own. Each method measures down from the same top, so the pieces line up only if one row's
 * calls share top and scale. Sprites that cannot be made are skipped.
 */
#include "Classes/menus/ChatRowArt.h"

#include <cstdio>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LobbyRacerCard.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"

void ChatRowArt::addDividerAndHead(engine::Node& panel, int skin, float top, float scale) {
    if (engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("div.png")) {
        divider->setScaleX(0.9f);
        divider->setAnchorPoint(engine::Point(0, 0));
        divider->setPosition(engine::Point(10 * scale, top - 55 * scale));
        panel.addChild(divider);
    }
    char frame[32];
    // Skins count from 0 but the frames from 1: skin 0 shows head1.png.
    std::snprintf(frame, sizeof frame, "head%d.png", skin + 1);
    if (engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(frame)) {
        head->setScale(0.75f);
        head->setPosition(engine::Point(10 * scale, top - 75 * scale));
        panel.addChild(head);
    }
}

void ChatRowArt::addLevelBadge(engine::Node& panel, int level, float top, float scale) {
    if (engine::Sprite* badge = LobbyRacerCard::levelBadge(level)) {
        badge->setScale(0.7f);
        badge->setPosition(engine::Point(35 * scale, top - 75 * scale));
        panel.addChild(badge);
    }
    char number[16];
    std::snprintf(number, sizeof number, "%d", GameApplication::getDisplayLevel(level));
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(number, "ba-24.fnt")) {
        GameApplication::setColorForLevelText(label, level);
        label->setScale(0.7f);
        label->setPosition(engine::Point(35 * scale, top - 79 * scale));
        // The explicit depth keeps the number in front of the badge, which is added at the default
        // depth.
        panel.addChild(label, kLevelNumberDepth);
    }
}

void ChatRowArt::addText(engine::Node& panel, const std::string& text, float top, float scale, float& offset) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "ba-chat.fnt");
    if (!label) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    label->setAnchorPoint(engine::Point(0, 1));
    // The width must be set before the height is read below, because wrapping decides how tall the
    // label is.
    label->setWidth(window.width / 2 - 30 * scale);
    label->setPosition(engine::Point(10 * scale, top - 70 * scale));
    panel.addChild(label);
    // A 40 point high text at scale 1 adds 65. When no label could be made, offset stays as it
    // was.
    offset += label->getContentSize().height + 25 * scale;
}
