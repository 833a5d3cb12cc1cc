/*
 * Swaps file names for their "-hd" twins while the scale is above 1, judging by the text of the
 * name alone. After install, look-ups arrive at resolve, which picks a function by kind; the three
 * differ only in what they log and share useCandidateIfAccepted. A name that is not accepted comes
 * back unchanged. The scale is one global read at each call, so a change takes effect with the
 * next look-up.
 */
#include "Classes/app/TabletAssetResolver.h"

#include <iterator>

#include "engine/Log.h"

namespace {

float gTabletScale = 1.0f;

const char* const kEligibleExtensions[] = {".png", ".plist", ".lvl", ".fnt"};

// Art that exists in one size only, tested in this order (case-sensitive).
const char* const kExcludedFragments[] = {
    "cave", "Default", "dot", "fire", "gradbar", "jungle", "loading", "mist", "rededge", "redrock",
    "sand2", "select-level", "square", "stars-grayscale", "waterfront", "layer", "sky", "mountains",
    "background", "trees", "islands", "leaf", "disco", "coins", "bushes", "cp3", "nightsky", "rain",
    "snow", "suicide", "thrust", "dusk", "thinstar", "bldgs", "rails", "ocean", "sky", "domes", "tilt",
    "hills", "cashparticle", "gravity", "flame", "bubblep1", "dirt", "leaf", "laser", "sparkler",
    "steam", "whiteheart.png", "missle", "Thrust", "liveloadback", "testvorn", "vornsand", "beachedge",
    "beachfill", "-hd-hd"};

bool containsAny(const std::string& name, const char* const* fragments, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // A fragment counts anywhere in the name, folders included: "sky" also rules out
        // "nightsky-hd.png" and "sky/car-hd.png".
        if (name.find(fragments[i]) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool active() {
    return gTabletScale > 1.0f;
}

}  // namespace

void TabletAssetResolver::setTabletScale(float scale) {
    gTabletScale = scale;
}

float TabletAssetResolver::getTabletScale() {
    return gTabletScale;
}

bool TabletAssetResolver::fileExists(const std::string& name) {
    // The look-ups test the scale themselves before building a candidate; this check covers direct
    // callers.
    if (!active()) {
        return false;
    }
    engine::log("checking HD file %s", name.c_str());
    if (!containsAny(name, kEligibleExtensions, std::size(kEligibleExtensions))) {
        return false;
    }
    if (containsAny(name, kExcludedFragments, std::size(kExcludedFragments))) {
        engine::log("NO FILE");
        return false;
    }
    engine::log("YES FILE");
    return true;
}

bool TabletAssetResolver::hdCandidate(const std::string& name, std::string& candidate) {
    // Splitting at the last dot turns "car.body.png" into "car.body-hd.png". Without a dot the
    // candidate is left untouched.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    candidate = name.substr(0, dot) + "-hd" + name.substr(dot);
    return true;
}

std::string TabletAssetResolver::useCandidateIfAccepted(const std::string& name, const char* checkingFormat,
                                                        bool logFound) {
    std::string candidate;
    if (!hdCandidate(name, candidate)) {
        return name;
    }
    // The format goes straight to the log call with one string argument, so callers must pass
    // exactly one %s and no other conversion.
    engine::log(checkingFormat, candidate.c_str());
    // The candidate is tested, not the original name. Asking for "car-hd.png" builds
    // "car-hd-hd.png", which the "-hd-hd" fragment rejects, so a name that is already a tablet
    // name is kept.
    if (!fileExists(candidate)) {
        return name;
    }
    if (logFound) {
        engine::log("Found HD!");
    }
    return candidate;
}

std::string TabletAssetResolver::fullPathFromRelativePath(const std::string& path) {
    return active() ? useCandidateIfAccepted(path, "Checking %s", false) : path;
}

std::string TabletAssetResolver::fullPathFromRelativeFile(const std::string& joinedPath) {
    return active() ? useCandidateIfAccepted(joinedPath, "FILE Checking %s", false) : joinedPath;
}

std::string TabletAssetResolver::fileDataName(const std::string& file) {
    return active() ? useCandidateIfAccepted(file, "FILEDATA Checking %s", true) : file;
}

std::string TabletAssetResolver::resolve(const std::string& name, engine::FileLookup lookup) {
    switch (lookup) {
        case engine::FileLookup::FullPath:
            return fullPathFromRelativePath(name);
        case engine::FileLookup::RelativeFile:
            return fullPathFromRelativeFile(name);
        case engine::FileLookup::FileData:
            return fileDataName(name);
    }
    // Reached only for a lookup value outside the three cases; the name then passes through as it
    // came.
    return name;
}

void TabletAssetResolver::install(engine::FileUtils* files) {
    // The resolver is a static function, so no object has to outlive the registration.
    files->setLookupResolver(&TabletAssetResolver::resolve);
}
