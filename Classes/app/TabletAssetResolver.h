#pragma once

#include <string>

#include "engine/FileUtils.h"

// Serves tablet art ("-hd" twins) by name alone while the UI scale is above 1.
class TabletAssetResolver {
public:
    // 1.0 until the application copies its TabletScale in.
    static void setTabletScale(float scale);
    static float getTabletScale();

    // Whether the tablet file of this name is to be used (no file system access).
    static bool fileExists(const std::string& name);
    // The name with "-hd" before its last "."; false for a name without ".".
    static bool hdCandidate(const std::string& name, std::string& candidate);

    // The three engine look-ups' "-hd" step.
    static std::string fullPathFromRelativePath(const std::string& path);
    static std::string fullPathFromRelativeFile(const std::string& joinedPath);
    static std::string fileDataName(const std::string& file);

    // Routes the engine's file look-ups through this resolver.
    static void install(engine::FileUtils* files);
    static std::string resolve(const std::string& name, engine::FileLookup lookup);

private:
    static std::string useCandidateIfAccepted(const std::string& name, const char* checkingFormat, bool logFound);
};
