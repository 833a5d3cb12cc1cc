#pragma once

#include <memory>
#include <string>

#include "Classes/app/ScrambledStore.h"

// The main settings store: "logo.jpg", with the previous save kept as
// "logox.jpg", and the plain placeholder "UserDefault.xml".
class SettingsStore : public ScrambledStore {
public:
    static constexpr const char* kCurrentSave = "logo.jpg";
    static constexpr const char* kPlaceholder = "UserDefault.xml";
    static constexpr const char* kDocumentName = "noname.xml";

    // The single store in the engine's writable folder, created on first use.
    static SettingsStore* sharedUserDefault();
    // Forgets the single store, so the next use reads the files again (a relaunch).
    static void purgeSharedUserDefault();

    explicit SettingsStore(const std::string& folder);

    // The current name with its last four characters replaced by "x.jpg".
    static std::string previousSaveName();
    std::string previousSavePath() const { return folder() + previousSaveName(); }

    // Copies the current save to the previous save (only when the current file
    // loaded cleanly with its format mark), then writes the current save.
    bool flush() override;
    // Replaces the document and the current save by the previous save, when
    // that parses; otherwise everything stays as it is. A current save that
    // could not be read at launch is not written over.
    void restoreBackupIfExists();
    // The previous save's counter; 0 when it has none or no format mark, or
    // cannot be read.
    int previousSaveCounter();
};
