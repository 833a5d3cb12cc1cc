/*
 * Turns content names into paths and reads whole files into memory. A name passes through the
 * optional resolver first and is then put below the resource root unless it is absolute, so a
 * resolver may answer with either kind of path. Folders are stored with a trailing slash, which
 * lets paths be built by plain joining. Reading checks the size before the first byte and again
 * while data arrives.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// An empty folder stays empty; adding a slash would turn it into the file system root.
std::string withTrailingSlash(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

// A folder can be opened with fopen on some systems, so the file type is tested as well. stat
// follows links, so a link to a regular file counts.
bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Asks the open handle, so the size belongs to the very file that is read. If fstat fails the
// answer is false and the read loop alone enforces the limit.
bool isLargerThan(FILE* file, size_t maxBytes) {
    struct stat info;
    return ::fstat(::fileno(file), &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes;
}

// `folder` below the current folder unless absolute, with a trailing "/".
std::string absoluteFolder(const std::string& folder) {
    if (!folder.empty() && folder[0] == '/') return withTrailingSlash(folder);
    // With these arguments getcwd allocates the buffer, which is freed below. If it fails, the
    // base is empty and the result stays relative.
    char* current = ::getcwd(nullptr, 0);
    std::string base = current ? withTrailingSlash(current) : std::string();
    std::free(current);
    // Joining would give "/data/./" here. Other names are appended: "res" in "/data" becomes
    // "/data/res/".
    if (folder == ".") return base.empty() ? std::string("./") : base;
    return withTrailingSlash(base + folder);
}

}  // namespace

FileUtils* FileUtils::shared() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : writablePath_(absoluteFolder(".")) {}

// Folders are made absolute at once, so full paths never depend on the
// current folder and are never placed below the resource root a second time.
void FileUtils::setResourceRoot(const std::string& folder) {
    resourceRoot_ = folder.empty() ? folder : absoluteFolder(folder);
}

void FileUtils::setWritablePath(const std::string& folder) { writablePath_ = absoluteFolder(folder.empty() ? "." : folder); }

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::resolve(const std::string& name, FileLookup lookup) const {
    if (!resolver_) return name;
    return resolver_(name, lookup);
}

std::string FileUtils::underResourceRoot(const std::string& path) const {
    if (isAbsolutePath(path)) return path;
    return resourceRoot_ + path;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    return underResourceRoot(resolve(name, FileLookup::FullPath));
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name, const std::string& relativeTo) const {
    // The slash is kept: "ui/menu.txt" and "a.png" give "ui/a.png". Without a slash the name is
    // used alone.
    size_t slash = relativeTo.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : relativeTo.substr(0, slash + 1);
    return underResourceRoot(resolve(folder + name, FileLookup::RelativeFile));
}

// The output is emptied first and again after a failed read, so false always comes with an empty
// vector. An empty file gives true and an empty vector.
bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes) const {
    out.clear();
    if (path.empty()) {
        log("FileUtils: no file name given");
        return false;
    }
    std::string fullPath = underResourceRoot(resolve(path, FileLookup::FileData));
    if (!isRegularFile(fullPath)) {
        log("FileUtils: cannot open %s", fullPath.c_str());
        return false;
    }
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        log("FileUtils: cannot open %s", fullPath.c_str());
        return false;
    }
    if (isLargerThan(file, maxBytes)) {
        std::fclose(file);
        log("FileUtils: %s is larger than %zu bytes, not read", fullPath.c_str(), maxBytes);
        return false;
    }
    unsigned char chunk[16384];
    size_t got = 0;
    bool tooLarge = false;
    while (!tooLarge && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        out.insert(out.end(), chunk, chunk + got);
        // A file that grows while it is read.
        tooLarge = out.size() > maxBytes;
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it needs
    // the file still open.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || tooLarge) {
        log(failed ? "FileUtils: read error in %s" : "FileUtils: %s grew too large, not read", fullPath.c_str());
        out.clear();
        return false;
    }
    return true;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    return isRegularFile(underResourceRoot(path));
}

void FileUtils::setNameResolver(NameResolver resolver) {
    // An empty function must not be wrapped: the lambda would count as set, and calling it would
    // throw.
    if (!resolver) {
        resolver_ = nullptr;
        return;
    }
    resolver_ = [resolver](const std::string& name, FileLookup) { return resolver(name); };
}

void FileUtils::setLookupResolver(LookupResolver resolver) { resolver_ = std::move(resolver); }

}  // namespace engine
