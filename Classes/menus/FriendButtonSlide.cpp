/*
 * Moves a button through a tagged three-step sequence that lasts 7.5 s in total and starts from
 * wherever the button stands.
 */
#include "Classes/menus/FriendButtonSlide.h"

#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"
#include "engine/Sequence.h"

void FriendButtonSlide::run(engine::Node& button, int tag, float ratioX, float scale) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float x = window.width - 30 * ratioX;
    // Two slides at once would pull the button to different heights.
    button.stopActionByTag(tag);
    // In a 480x320 window with both metrics at 1, the button stops at (450, 300) and leaves to
    // (450, 350).
    engine::Action* slide = engine::Sequence::create(
        engine::MoveTo::create(kMoveSeconds, engine::Point(x, window.height - 20 * scale)),
        engine::DelayTime::create(kStaySeconds),
        engine::MoveTo::create(kMoveSeconds, engine::Point(x, window.height + 30 * scale)));
    if (slide) {
        slide->setTag(tag);
        button.runAction(slide);
    }
}
