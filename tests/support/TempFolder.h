#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system temp folder, removed with its files when
// the object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, with a trailing "/".
    const std::string& path() const { return path_; }
    std::string path(const std::string& name) const { return path_ + name; }

    // Writes a file below the folder (sub-folders are created) and returns its path.
    std::string write(const std::string& name, const std::string& contents) const;
    std::string write(const std::string& name, const std::vector<unsigned char>& contents) const;

    // The whole contents of any file (empty when it cannot be read).
    static std::string readText(const std::string& path);

private:
    std::string path_;
};

}  // namespace testing_support
