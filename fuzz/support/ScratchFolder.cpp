/*
 * Makes a uniquely named temporary folder, writes files into it and deletes it with the object.
 * path_ stays empty when the folder could not be made, and the destructor then removes nothing.
 */
#include "fuzz/support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

ScratchFolder::ScratchFolder() {
    std::error_code error;
    const std::string base = std::filesystem::temp_directory_path(error).string();
    std::vector<char> pattern;
    const std::string templ = (error ? std::string("/tmp") : base) + "/vorn-fuzz-XXXXXX";
    pattern.assign(templ.begin(), templ.end());
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer with a closing
    // zero.
    pattern.push_back('\0');
    if (mkdtemp(pattern.data())) {
        path_ = std::string(pattern.data()) + "/";
    } else {
        std::perror("mkdtemp");
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code error;
        // The overload with an error code reports failure without throwing a filesystem error out
        // of the destructor.
        std::filesystem::remove_all(path_, error);
    }
}

std::string ScratchFolder::write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string file = path_ + name;
    // Writing the same name again replaces the earlier contents.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

void ScratchFolder::clear() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        // Subfolders go with their contents, but the folder itself stays, so path() remains
        // usable.
        std::filesystem::remove_all(entry.path(), error);
    }
}
