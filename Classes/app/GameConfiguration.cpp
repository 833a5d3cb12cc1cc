/*
 * Builds the one shared configuration on first use, runs its init() once and returns that same
 * object afterwards.
 */
#include "Classes/app/GameConfiguration.h"

GameConfiguration* GameConfiguration::sharedConfiguration() {
    static GameConfiguration* instance = [] {
        GameConfiguration* configuration = new GameConfiguration();
        configuration->init();
        return configuration;
    }();
    return instance;
}

bool GameConfiguration::init() {
    return true;
}
