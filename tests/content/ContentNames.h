#pragma once

#include <string>
#include <vector>

// The content file and frame names the game loads, by kind.
class ContentNames {
public:
    static std::vector<std::string> atlases();
    static std::vector<std::string> looseImages();
    static std::vector<std::string> textures();
    static std::vector<std::string> fonts();
    static std::vector<std::string> tileMaps();
    static std::vector<std::string> particlePresets();
    static std::vector<std::string> soundEffects();
    static std::vector<std::string> music();

    // Frames that must be in this atlas (a subset of its frames). The start-up atlas
    // "vornsprites.plist" stays loaded and also serves the frames other screens share.
    static std::vector<std::string> framesOf(const std::string& atlas);

    // "stem%d.png" for first..last.
    static std::vector<std::string> numbered(const char* format, int first, int last, int step = 1);
};
