/*
 * Holds one replaceable factory for each screen and calls it anew for every request. Setting an
 * empty function uninstalls a screen, since make then logs and returns null.
 */
#include "Classes/menus/MainMenuLinks.h"

#include "engine/Log.h"

namespace {

MainMenuLinks::SceneFactory& shopFactory() {
    // Created on first use, so a factory can be installed even during static initialisation
    // elsewhere.
    static MainMenuLinks::SceneFactory factory;
    return factory;
}

MainMenuLinks::SceneFactory& friendsFactory() {
    static MainMenuLinks::SceneFactory factory;
    return factory;
}

engine::Scene* make(const MainMenuLinks::SceneFactory& factory, const char* screen) {
    if (!factory) {
        engine::log("main menu: no %s screen in this build", screen);
        return nullptr;
    }
    return factory();
}

}  // namespace

void MainMenuLinks::setShopScene(SceneFactory factory) { shopFactory() = std::move(factory); }

void MainMenuLinks::setFriendsScene(SceneFactory factory) { friendsFactory() = std::move(factory); }

engine::Scene* MainMenuLinks::shopScene() { return make(shopFactory(), "shop"); }

engine::Scene* MainMenuLinks::friendsScene() { return make(friendsFactory(), "friends"); }
