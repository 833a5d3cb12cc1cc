#include "Classes/app/SaveFileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace {

bool gSyncToDisk = true;

bool writeAll(int fd, const unsigned char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Puts `temporary` in place of `path`. An existing file is swapped out
// atomically and then removed; a plain rename over it would make some file
// systems write the new data out at once, which is the flush's job.
bool replaceWith(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool SaveFileIO::fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SaveFileIO::readFile(const std::string& path, std::vector<unsigned char>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    unsigned char buffer[16384];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    ::close(fd);
    return ok;
}

bool SaveFileIO::writeFileAtomically(const std::string& path, const unsigned char* data, size_t length) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::log("SAVE FILE NOT WRITTEN: %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data, length);
    if (ok && gSyncToDisk) {
        ok = ::fsync(fd) == 0;
    }
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        ok = replaceWith(temporary, path);
    }
    if (!ok) {
        engine::log("SAVE FILE NOT WRITTEN: %s (%s)", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (gSyncToDisk) {
        syncFolder(path);
    }
    return true;
}

bool SaveFileIO::writeFileAtomically(const std::string& path, const std::vector<unsigned char>& data) {
    return writeFileAtomically(path, data.data(), data.size());
}

bool SaveFileIO::copyFileAtomically(const std::string& from, const std::string& to) {
    const std::string temporary = to + ".tmp";
    ::unlink(temporary.c_str());
    if (::link(from.c_str(), temporary.c_str()) == 0) {
        if (replaceWith(temporary, to)) {
            if (gSyncToDisk) {
                syncFolder(to);
            }
            return true;
        }
        ::unlink(temporary.c_str());
    }
    std::vector<unsigned char> bytes;
    return readFile(from, bytes) && writeFileAtomically(to, bytes);
}

void SaveFileIO::setSyncToDisk(bool enabled) {
    gSyncToDisk = enabled;
}

bool SaveFileIO::syncToDisk() {
    return gSyncToDisk;
}
