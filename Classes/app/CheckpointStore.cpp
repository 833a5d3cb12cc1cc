/*
 * Hands out one lazily built checkpoint store in the writable folder. The first request creates
 * it, and later ones have its placeholder ensured before returning it.
 */
#include "Classes/app/CheckpointStore.h"

#include "engine/FileUtils.h"

namespace {

std::unique_ptr<CheckpointStore>& sharedInstance() {
    static std::unique_ptr<CheckpointStore> instance;
    return instance;
}

}  // namespace

CheckpointStore* CheckpointStore::sharedUserDefault() {
    std::unique_ptr<CheckpointStore>& instance = sharedInstance();
    if (!instance) {
        instance.reset(new CheckpointStore(engine::FileUtils::shared()->getWritablePath()));
    } else {
        instance->ensurePlaceholder();
    }
    return instance.get();
}

void CheckpointStore::purgeSharedUserDefault() {
    // Deletes the store, so pointers handed out earlier become invalid; the next request builds a
    // new one.
    sharedInstance().reset();
}

CheckpointStore::CheckpointStore(const std::string& folder)
    : ScrambledStore(folder, FileNames{kCurrentSave, kPlaceholder, kDocumentName}) {}
