#pragma once

#include <string>

#include "tests/support/SilentLiveServices.h"

class GameApplication;

// Live services of a fuzzed client: its game state, a fixed clock and one
// friend. Nothing is sent anywhere and what the manager hands on (chat
// lines, invites, message boxes) goes nowhere, so a run stays small.
class FuzzLiveServices : public testing_support::SilentLiveServices {
public:
    static constexpr const char* kFriendId = "100900";

    explicit FuzzLiveServices(GameApplication* app) : app_(app) {}

    GameApplication* application() override { return app_; }
    std::string uuid() override { return uuid_; }
    bool isFriend(const std::string& facebookId) override { return facebookId == kFriendId; }

    void setUuid(const std::string& uuid) { uuid_ = uuid; }

private:
    GameApplication* app_;
    std::string uuid_ = "uuid-own";
};
