#pragma once

#include "Classes/app/GameApplication.h"

namespace testing_support {

// The player a live test or fuzz client plays as: Ann, with a fixed account,
// ranking and car, the state that received live messages read and compare.
class LivePlayerProfile {
public:
    static constexpr const char* kFacebookID = "100200300400";

    static void apply(GameApplication& app) {
        app.setMyFacebookName("Ann");
        app.setMyFacebookID(kFacebookID);
        app.setMyFullName("Ann Lee");
        app.setRanking(2500);
        app.setCurrentSkin(3);
        app.setCurrentCar(12);
        app.setCurrentWheel(5);
        app.setCurrentFire(7);
    }
};

}  // namespace testing_support
