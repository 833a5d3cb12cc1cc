/*
 * Declares the adapter that joins one race scene and one live manager behind RaceFlow.
 */
#pragma once

#include "Classes/hud/RaceFlow.h"

// Forward declarations are enough here, as the class holds only pointers.
class GameNode;
class VornLiveManager;

// The race flow of a race scene and the live manager it races with.
class GameNodeRaceFlow : public RaceFlow {
public:
    GameNodeRaceFlow(GameNode* game, VornLiveManager* manager);

    bool isRaceReady() const override;
    void pauseRace() override;
    void unpauseRace() override;
    void startVehicle() override;
    void stopVehicleSounds() override;
    float getGoalDistance() const override;
    GameState getRaceState() const override;
    void giveUpRace() override;
    void leaveGameChannel() override;
    void markUnfinishedRacersDisconnected() override;
    const std::vector<LivePlayer*>& getRacers() const override;
    int getMyLiveID() const override;
    LivePlayer* getMyRacer() const override;

private:
    // Neither pointer is owned or tested for null; both objects must exist for as long as this one
    // is used.
    GameNode* game_;
    VornLiveManager* manager_;
};
