#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Which of the three look-ups a name passes through (the game's asset
// resolver logs and decides per look-up).
enum class FileLookup { FullPath, RelativeFile, FileData };

// Locates and reads files: content below the resource root, saves in the
// writable folder. Names can be rewritten by one resolver hook before every
// look-up (the game swaps in double-size art that way).
class FileUtils {
public:
    using NameResolver = std::function<std::string(const std::string& name)>;
    using LookupResolver = std::function<std::string(const std::string& name, FileLookup lookup)>;

    static FileUtils* shared();

    FileUtils();

    // Folder that relative content names are found in ("" = current folder;
    // a relative folder is taken from the current folder now).
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Folder for saved files ("" = current folder), made absolute like the
    // resource root; always reported with a trailing "/".
    void setWritablePath(const std::string& folder);
    const std::string& getWritablePath() const { return writablePath_; }

    // The name after the resolver, below the resource root unless absolute.
    std::string fullPathForFilename(const std::string& name) const;

    // `name` joined to the folder of `relativeTo` (up to its last "/"), then
    // resolved; a relative result is placed below the resource root.
    std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeTo) const;

    // Reads a whole file (binary). Relative names are read below the resource
    // root. Returns false and logs when there is no such readable file, or
    // when it holds more than maxBytes (refused before it is read).
    bool getFileData(const std::string& path, std::vector<unsigned char>& out,
                     size_t maxBytes = SIZE_MAX) const;

    // Whether a regular file exists (relative names below the resource root).
    bool isFileExist(const std::string& path) const;

    // One hook for all look-ups (empty function: names stay as they are).
    void setNameResolver(NameResolver resolver);
    // Same hook, told which look-up asks.
    void setLookupResolver(LookupResolver resolver);

    static bool isAbsolutePath(const std::string& path);

private:
    std::string resolve(const std::string& name, FileLookup lookup) const;
    std::string underResourceRoot(const std::string& path) const;

    std::string resourceRoot_;
    std::string writablePath_;
    LookupResolver resolver_;
};

}  // namespace engine
