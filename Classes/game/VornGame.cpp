/*
 * Connects the host callbacks, facade routes, results screen and menu links to this game's
 * classes, in one call.
 */
#include "Classes/game/VornGame.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/VornMatch.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/race/RaceSync.h"
#include "Classes/shop/VornShop.h"
#include "host/HostCallbacks.h"

void VornGame::install() {
    host::HostCallbacks::install(GameHostCallbacks::shared());
    CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    RaceSync::setResultsMaker(WinnersVorn::scene);
    // The lambda wraps scene(nullptr) to give a maker without arguments; install() itself builds
    // no shop or friends scene.
    MainMenuLinks::setShopScene([] { return VornShop::scene(nullptr); });
    MainMenuLinks::setFriendsScene([] { return VornMatch::scene(nullptr); });
}
