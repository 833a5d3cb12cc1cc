/*
 * Lets overlay code steer a race through the RaceFlow interface: race and vehicle calls go to the
 * game node, channel and racer calls to the live manager.
 */
#include "Classes/hud/GameNodeRaceFlow.h"

#include "Classes/live/VornLiveManager.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"

GameNodeRaceFlow::GameNodeRaceFlow(GameNode* game, VornLiveManager* manager) : game_(game), manager_(manager) {}

bool GameNodeRaceFlow::isRaceReady() const
{
    // Both are needed: a loaded track still in the waiting state is not ready.
    return game_->didTrackLoad() && game_->getGameState() != GameStateWaiting;
}

void GameNodeRaceFlow::pauseRace()
{
    game_->pause();
}

void GameNodeRaceFlow::unpauseRace()
{
    game_->unpause();
}

void GameNodeRaceFlow::startVehicle()
{
    // The cast answers null for a missing hero as well as for another hero type, so neither is
    // started.
    if (HeroVorn* vehicle = dynamic_cast<HeroVorn*>(game_->getHero())) {
        vehicle->doStart();
    }
}

void GameNodeRaceFlow::stopVehicleSounds()
{
    if (Hero* vehicle = game_->getHero()) {
        vehicle->stopSounds();
    }
}

float GameNodeRaceFlow::getGoalDistance() const
{
    return game_->getGoalDistance();
}

GameState GameNodeRaceFlow::getRaceState() const
{
    return game_->getGameState();
}

void GameNodeRaceFlow::giveUpRace()
{
    // Giving up travels as a life change of 0 with a false flag, so edits to increaseLife() affect
    // it too.
    game_->increaseLife(0, false);
}

void GameNodeRaceFlow::leaveGameChannel()
{
    manager_->leaveGameChannel();
}

void GameNodeRaceFlow::markUnfinishedRacersDisconnected()
{
    manager_->setAllNonFinishedPlayersAsDisconnected();
}

const std::vector<LivePlayer*>& GameNodeRaceFlow::getRacers() const
{
    return manager_->getLivePlayers();
}

int GameNodeRaceFlow::getMyLiveID() const
{
    return manager_->getMyLiveID();
}

LivePlayer* GameNodeRaceFlow::getMyRacer() const
{
    return manager_->getMyLivePlayer();
}
