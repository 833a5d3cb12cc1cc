/*
 * Keeps one older save behind the main settings file. A flush first copies the file on disk to the
 * previous name, then has the base class write the document over the current one. Restoring goes
 * the other way: the previous file is parsed, its bytes are put back as the current save and its
 * document takes over in memory. Both respect the base class's locked files.
 */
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

bool SettingsStore::flush() {
    // The copy must come before the base flush, which replaces the file being copied. A failed
    // copy does not hold up the save.
    if (currentFileClean() && !isLocked(previousSavePath()) && SaveFileIO::fileExists(currentSavePath())) {
        SaveFileIO::copyFileAtomically(currentSavePath(), previousSavePath());
    }
    return ScrambledStore::flush();
}

void SettingsStore::restoreBackupIfExists() {
    engine::log("RESTORING BACKUP");
    xmlDoc* document = nullptr;
    bool clean = false;
    std::vector<unsigned char> bytes;
    const FileLoad loaded = readSaveFile(previousSavePath(), document, clean, bytes);
    if (loaded == FileLoad::Missing || loaded == FileLoad::Unreadable) {
        return;
    }
    if (!document) {
        engine::log("NO BACKUP");
        return;
    }
    // The document is replaced even when the file is locked or the write fails. The current file
    // then counts as not clean, so the next flush does not copy it over the good previous save.
    const bool copied = !isLocked(currentSavePath()) && SaveFileIO::writeFileAtomically(currentSavePath(), bytes);
    replaceDocument(document, copied && clean);
    engine::log(" BACKUP RESTORED");
}

int SettingsStore::previousSaveCounter() {
    xmlDoc* document = nullptr;
    bool clean = false;
    std::vector<unsigned char> bytes;
    readSaveFile(previousSavePath(), document, clean, bytes);
    const int counter = clean ? saveCounterOf(document) : 0;
    // xmlFreeDoc accepts null, so a failed load needs no separate path.
    xmlFreeDoc(document);
    return counter;
}
