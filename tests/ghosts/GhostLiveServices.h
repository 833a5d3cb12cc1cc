#pragma once

#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "tests/support/SilentLiveServices.h"

// Live services of one test client: its own game state, a fixed clock and
// the messages it published.
class GhostLiveServices : public testing_support::SilentLiveServices {
public:
    GameApplication* application() override { return &app; }
    void publish(const std::string& message, const std::string& channel) override;
    std::string uuid() override { return "uuid-test"; }

    // How many published messages start with the given type letter.
    int countSent(char type) const;

    GameApplication app;
    std::vector<std::string> sent;
};
