#include "Classes/hud/VornHUD.h"

#include "engine/Log.h"

VornHUD* VornHUD::node() {
    VornHUD* hud = new VornHUD();
    return engine::autoreleased(hud, hud->init());
}

void VornHUD::buttonPause(engine::Ref* sender) {
    engine::log("HUD PAUSE");
}
