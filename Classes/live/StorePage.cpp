/*
 * Finds the store address by trying the writable folder, then the content, then the built-in
 * default; a file that fails the check counts as absent.
 */
#include "Classes/live/StorePage.h"

#include <algorithm>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

std::string StorePage::address() {
    engine::FileUtils* files = engine::FileUtils::shared();
    std::string found;
    if (readFrom(files->getWritablePath() + kFile, found) || readFrom(files->fullPathForFilename(kFile), found)) {
        return found;
    }
    return kDefaultAddress;
}

bool StorePage::isUsable(const std::string& address) {
    static const std::string kScheme = "https://";
    // The scheme alone is refused, so at least one character must follow it.
    if (address.size() <= kScheme.size() || address.size() > kMaxLength ||
        address.compare(0, kScheme.size(), kScheme) != 0) {
        return false;
    }
    return std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

bool StorePage::readFrom(const std::string& path, std::string& address) {
    engine::FileUtils* files = engine::FileUtils::shared();
    std::vector<unsigned char> bytes;
    if (path.empty() || !files->isFileExist(path) || !files->getFileData(path, bytes)) {
        return false;
    }
    // Without a newline the whole file is the line. Trailing blanks go before the check, which
    // would refuse them.
    std::string line(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    if (!isUsable(line)) {
        engine::log("store page setting ignored: not a plain https address");
        return false;
    }
    address = line;
    return true;
}
