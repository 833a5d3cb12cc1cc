#pragma once

#include <vector>

#include "Classes/app/SavedKey.h"

// Every key of the saved game state, in the order a new file holds them.
// The format mark "xmlenc" follows them and is written by the saver.
class SavedStateKeys {
public:
    static constexpr const char* kFormatMarkKey = "xmlenc";
    static constexpr const char* kPlaysKey = "plays";

    static const std::vector<SavedKey>& all();
};
