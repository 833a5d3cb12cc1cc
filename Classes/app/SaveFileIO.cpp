/*
 * Reads whole files and replaces them so that a reader finds either the old contents or the new,
 * never a mixture. A write goes to a ".tmp" neighbour, is synced if syncing is on, and is then
 * renamed into place, after which the folder is synced too. Copying tries a hard link first and
 * falls back to reading and writing. Errors travel through errno, so each step must save it before
 * another system call can change it. The sync switch and the fault injector are globals shared by
 * all calls.
 */
#include "Classes/app/SaveFileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace {

// Governs the fsync of both the file and its folder; the order of write and rename is the same
// either way.
bool gSyncToDisk = true;
// Empty by default, in which case injectedFault lets each step run.
SaveFileIO::FaultInjector gFaultInjector;

// Sets errno and answers true when the test seam makes this step fail.
bool injectedFault(SaveFileIO::Step step, const std::string& path) {
    const int error = gFaultInjector ? gFaultInjector(step, path) : 0;
    if (error != 0) {
        errno = error;
    }
    return error != 0;
}

void setReason(std::string* reason, const std::string& text) {
    if (reason) {
        *reason = text;
    }
}

// False leaves errno telling the cause, which writeFileAtomically picks up. Empty data succeeds
// without a write.
bool writeAll(int fd, const std::string& path, const unsigned char* data, size_t length) {
    if (injectedFault(SaveFileIO::Step::Writing, path)) {
        return false;
    }
    while (length > 0) {
        // write may take only part of the data, so the loop moves on by what was taken; a call
        // interrupted by a signal is repeated.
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
    // The slash is kept so that "/save" gives "/" and not an empty path; a bare file name gives
    // the current folder.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// What is wrong with the thing at `path` as a save file, or empty when it is
// a regular file or absent.
std::string notARegularFile(const std::string& path) {
    struct stat info;
    // lstat looks at a link itself and not at its target. A failed lstat also counts as no problem
    // here, and the later open reports the real error.
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return std::string();
    }
    if (S_ISLNK(info.st_mode)) {
        return "it is a symbolic link";
    }
    return S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
}

// Logs and refuses a save path that holds something other than a regular file.
bool refusedAsSaveFile(const std::string& path, std::string* reason) {
    const std::string problem = notARegularFile(path);
    if (problem.empty()) {
        return false;
    }
    engine::log("SAVE FILE REFUSED: %s (%s)", path.c_str(), problem.c_str());
    setReason(reason, problem);
    return true;
}

// Puts `temporary` in place of `path`. An existing file is swapped out
// atomically and then removed; a plain rename over it would make some file
// systems write the new data out at once, which is the flush's job.
bool replaceWith(const std::string& temporary, const std::string& path) {
    // The exchange needs both names to exist, so a first save fails here and takes the plain
    // rename below, as does a file system without exchange support. After a successful exchange
    // the temporary name holds the old contents.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power loss. Failure is ignored because the new file is already in place.
void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Creates the temporary file beside `path` afresh: a stale one (a file or a
// link left there) is removed first, and nothing that appears in between is
// opened or followed.
int createTemporary(const std::string& path, const std::string& temporary) {
    ::unlink(temporary.c_str());
    if (injectedFault(SaveFileIO::Step::CreatingTemporary, path)) {
        return -1;
    }
    // The replaced file takes over this mode, readable and writable by the owner only.
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool notWritten(const std::string& path, std::string* reason) {
    // The text is copied before logging, since the log call may change errno.
    const std::string error = std::strerror(errno);
    engine::log("SAVE FILE NOT WRITTEN: %s (%s)", path.c_str(), error.c_str());
    setReason(reason, error);
    return false;
}

}  // namespace

bool SaveFileIO::fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

SaveFileIO::ReadOutcome SaveFileIO::readFile(const std::string& path, std::vector<unsigned char>& out,
                                             std::string* reason) {
    out.clear();
    if (refusedAsSaveFile(path, reason)) {
        return ReadOutcome::Unreadable;
    }
    // O_NOFOLLOW covers a link put there after the check above. An injected fault has set errno
    // just as a failed open would.
    const int fd = injectedFault(Step::OpenForReading, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        setReason(reason, std::strerror(error));
        // A missing file is an ordinary outcome for callers, as on a first launch, so it is kept
        // apart from other errors.
        return error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    }
    unsigned char buffer[16384];
    for (;;) {
        // The injector is asked before each read, so it can fail a file partway through. An
        // injected EINTR is retried like a real one.
        const ssize_t got = injectedFault(Step::Reading, path) ? -1 : ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            setReason(reason, std::strerror(errno));
            ::close(fd);
            // Drops the part already read, so callers never see half a file.
            out.clear();
            return ReadOutcome::Unreadable;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    ::close(fd);
    return ReadOutcome::Read;
}

bool SaveFileIO::writeFileAtomically(const std::string& path, const unsigned char* data, size_t length,
                                     std::string* reason) {
    if (refusedAsSaveFile(path, reason)) {
        return false;
    }
    const std::string temporary = path + ".tmp";
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        return notWritten(path, reason);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    bool ok = writeAll(fd, path, data, length) && (!gSyncToDisk || ::fsync(fd) == 0);
    // Kept at once because close and unlink below can overwrite errno.
    int error = ok ? 0 : errno;
    // Some file systems report a write error only at close. An earlier error takes precedence as
    // the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !replaceWith(temporary, path)) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        // Puts the first error back for notWritten, which reads errno.
        errno = error;
        return notWritten(path, reason);
    }
    if (gSyncToDisk) {
        syncFolder(path);
    }
    return true;
}

bool SaveFileIO::writeFileAtomically(const std::string& path, const std::vector<unsigned char>& data,
                                     std::string* reason) {
    return writeFileAtomically(path, data.data(), data.size(), reason);
}

bool SaveFileIO::copyFileAtomically(const std::string& from, const std::string& to, std::string* reason) {
    if (refusedAsSaveFile(to, reason)) {
        return false;
    }
    const std::string temporary = to + ".tmp";
    ::unlink(temporary.c_str());
    // With a link both names share one file on disk. Later saves replace a name and do not write
    // into the file, so the other name keeps its contents.
    if (!injectedFault(Step::CreatingTemporary, to) && ::link(from.c_str(), temporary.c_str()) == 0) {
        if (replaceWith(temporary, to)) {
            if (gSyncToDisk) {
                syncFolder(to);
            }
            return true;
        }
        ::unlink(temporary.c_str());
    }
    // Reached when linking or swapping failed, for example across file systems. The whole file
    // passes through memory.
    std::vector<unsigned char> bytes;
    if (readFile(from, bytes, reason) != ReadOutcome::Read) {
        return false;
    }
    return writeFileAtomically(to, bytes, reason);
}

void SaveFileIO::setSyncToDisk(bool enabled) {
    gSyncToDisk = enabled;
}

bool SaveFileIO::syncToDisk() {
    return gSyncToDisk;
}

void SaveFileIO::setFaultInjector(FaultInjector injector) {
    gFaultInjector = std::move(injector);
}
