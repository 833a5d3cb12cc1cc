#pragma once

#include <functional>

namespace engine {
class Scene;
}

// The screens the main menu's shop and friends buttons open. Each screen's
// code installs the factory of its scene; while none is installed the
// button logs that the screen is missing and the menu stays as it is.
class MainMenuLinks {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    static void setShopScene(SceneFactory factory);
    static void setFriendsScene(SceneFactory factory);

    // A new scene of that screen, or null when none can be made.
    static engine::Scene* shopScene();
    static engine::Scene* friendsScene();
};
