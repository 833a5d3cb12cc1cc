#pragma once

#include <memory>
#include <string>

#include "Classes/app/ScrambledStore.h"

// The checkpoint store written when the app goes to the background:
// "logo2.jpg" with the plain placeholder "UserDefaulc.xml"; no previous save.
class CheckpointStore : public ScrambledStore {
public:
    static constexpr const char* kCurrentSave = "logo2.jpg";
    static constexpr const char* kPlaceholder = "UserDefaulc.xml";
    static constexpr const char* kDocumentName = "noname2.xml";

    static CheckpointStore* sharedUserDefault();
    static void purgeSharedUserDefault();

    explicit CheckpointStore(const std::string& folder);
};
