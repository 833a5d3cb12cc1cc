#include "Classes/app/SettingsStore.h"

#include <libxml/tree.h>

#include <vector>

#include "Classes/app/SaveFileIO.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

std::unique_ptr<SettingsStore>& sharedInstance() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

}  // namespace

SettingsStore* SettingsStore::sharedUserDefault() {
    std::unique_ptr<SettingsStore>& instance = sharedInstance();
    if (!instance) {
        instance.reset(new SettingsStore(engine::FileUtils::shared()->getWritablePath()));
    } else {
        instance->ensurePlaceholder();
    }
    return instance.get();
}

void SettingsStore::purgeSharedUserDefault() {
    sharedInstance().reset();
}

SettingsStore::SettingsStore(const std::string& folder)
    : ScrambledStore(folder, FileNames{kCurrentSave, kPlaceholder, kDocumentName}) {}

std::string SettingsStore::previousSaveName() {
    const std::string current = kCurrentSave;
    return current.substr(0, current.size() - 4) + "x.jpg";
}

void SettingsStore::flush() {
    if (currentFileClean() && SaveFileIO::fileExists(currentSavePath())) {
        SaveFileIO::copyFileAtomically(currentSavePath(), previousSavePath());
    }
    ScrambledStore::flush();
}

void SettingsStore::restoreBackupIfExists() {
    engine::log("RESTORING BACKUP");
    std::vector<unsigned char> bytes;
    if (!SaveFileIO::readFile(previousSavePath(), bytes)) {
        return;
    }
    bool clean = false;
    xmlDoc* document = parseSaveBytes(bytes, clean);
    if (!document) {
        engine::log("NO BACKUP");
        return;
    }
    const bool copied = SaveFileIO::writeFileAtomically(currentSavePath(), bytes);
    replaceDocument(document, copied && clean);
    engine::log(" BACKUP RESTORED");
}
