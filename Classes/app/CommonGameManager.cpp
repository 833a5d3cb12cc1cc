#include "Classes/app/CommonGameManager.h"

#include "Classes/app/CheckpointStore.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/HostBridge.h"
#include "Classes/app/SavedStateKeys.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StoreScrambler.h"
#include "engine/Log.h"

namespace {

int formatMark(const ScrambledStore& store) {
    const char* key = SavedStateKeys::kFormatMarkKey;
    return store.getIntegerForKey(key, StoreScrambler::shiftForKey(key), 0);
}

int storedPlays(const ScrambledStore& store) {
    return store.getIntegerForKey(SavedStateKeys::kPlaysKey, 0);
}

}  // namespace

CommonGameManager* CommonGameManager::sharedManager() {
    static CommonGameManager* instance = new CommonGameManager();
    return instance;
}

void CommonGameManager::saveTo(ScrambledStore& store, bool withCheckpointKeys) {
    const GameApplication& app = *GameApplication::sharedApplication();
    for (const SavedKey& key : SavedStateKeys::all()) {
        if (withCheckpointKeys || !key.checkpointOnly()) {
            key.save(app, store);
        }
    }
    const char* mark = SavedStateKeys::kFormatMarkKey;
    store.setIntegerForKey(mark, StoreScrambler::shiftForKey(mark), 1);
    store.flush();
}

void CommonGameManager::loadFrom(const ScrambledStore& store, bool withCheckpointKeys) {
    GameApplication& app = *GameApplication::sharedApplication();
    for (const SavedKey& key : SavedStateKeys::all()) {
        if (withCheckpointKeys || !key.checkpointOnly()) {
            key.load(app, store);
        }
    }
    app.setUpgradedXMLEnc(formatMark(store));
}

void CommonGameManager::saveItemsToFile() {
    saveTo(*SettingsStore::sharedUserDefault(), false);
}

void CommonGameManager::saveCheckpoint() {
    saveTo(*CheckpointStore::sharedUserDefault(), true);
}

void CommonGameManager::loadItemsFromFile() {
    GameApplication& app = *GameApplication::sharedApplication();
    SettingsStore& main = *SettingsStore::sharedUserDefault();
    const CheckpointStore& checkpoint = *CheckpointStore::sharedUserDefault();

    app.setPlays(storedPlays(main));
    const int checkpointPlays = storedPlays(checkpoint);
    const int checkpointMark = formatMark(checkpoint);
    const int mainMark = formatMark(main);
    if (checkpointPlays > app.getPlays() && checkpointMark == 1) {
        loadCheckpoint();
        return;
    }
    if (mainMark == 0 && checkpointMark == 1) {
        loadCheckpoint();
        return;
    }
    if (mainMark == 0 && checkpointMark == 0) {
        main.restoreBackupIfExists();
    }
    loadFrom(main, false);
}

void CommonGameManager::loadCheckpoint() {
    engine::log("LOAD CHECKPOINT");
    const CheckpointStore& checkpoint = *CheckpointStore::sharedUserDefault();
    GameApplication::sharedApplication()->setPlays(storedPlays(checkpoint));
    loadFrom(checkpoint, true);
}

void CommonGameManager::setupABTesting() {
    setupABTestingJNI();
}

void CommonGameManager::showTapjoyFeatured() {
    showTapjoyFeaturedJNI();
}

void CommonGameManager::liveJoinChannel(const std::string& channel) {
    if (!channel.empty()) {
        liveJoinChannelJNI(channel);
    }
}

void CommonGameManager::liveLeaveChannel(const std::string& channel) {
    liveLeaveChannelJNI(channel);
}

bool CommonGameManager::isFriend(const std::string& id) const {
    if (id == GameApplication::sharedApplication()->getMyFacebookID()) {
        return false;
    }
    CommonScoreManager* scores = CommonScoreManager::sharedManager();
    const int count = scores->getNumberOfFriends();
    std::string friendId;
    for (int i = 0; i < count; ++i) {
        if (scores->getFriend(i, friendId) && friendId == id) {
            return true;
        }
    }
    return false;
}
