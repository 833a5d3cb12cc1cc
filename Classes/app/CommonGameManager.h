#pragma once

#include <string>

class ScrambledStore;

// The platform-services facade: persistence of the game state in the two
// settings stores, and the host calls the start-up and lifecycle make.
class CommonGameManager {
public:
    static CommonGameManager* sharedManager();
    virtual ~CommonGameManager() = default;

    // Whole state to the main store (then the format mark, then flush).
    void saveItemsToFile();
    // Whole state, with the chat-ban start, to the checkpoint store.
    void saveCheckpoint();
    // Chooses between the main store, the checkpoint and the previous save.
    void loadItemsFromFile();
    void loadCheckpoint();
    // Cloud backup hooks: nothing to do on this platform.
    void saveItemsToICloud() {}
    void restoreFromICloud() {}

    void initEventLogging() {}
    void setupABTesting();
    void showTapjoyFeatured();
    void liveJoinChannel(const std::string& channel);
    void liveLeaveChannel(const std::string& channel);

    // Whether the id is a stored friend's (never the player's own).
    bool isFriend(const std::string& id) const;

private:
    void saveTo(ScrambledStore& store, bool withCheckpointKeys);
    void loadFrom(const ScrambledStore& store, bool withCheckpointKeys);
};
