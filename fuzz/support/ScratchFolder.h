#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A private folder under the system temp folder where a fuzz target puts the
// files its reader insists on opening by name. Emptied by clear() between
// inputs and removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, with a trailing "/"; empty when it could not be made.
    const std::string& path() const { return path_; }
    // Writes the bytes as `name` in the folder and returns its path.
    std::string write(const std::string& name, const uint8_t* data, size_t size) const;
    // Removes every file in the folder.
    void clear() const;

private:
    std::string path_;
};
