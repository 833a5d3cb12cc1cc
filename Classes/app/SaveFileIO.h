#pragma once

#include <functional>
#include <string>
#include <vector>

// Binary file access for the save files: explicit lengths (scrambled files may
// hold NUL bytes) and crash-safe replacement (temporary file in the same
// folder, flushed to disk, renamed over the old file). Only regular files are
// read or replaced: a directory or a symbolic link where a save file belongs
// is refused with a log line, never followed or swapped aside.
class SaveFileIO {
public:
    enum class ReadOutcome {
        Read,        // the whole file is in `out`
        Missing,     // nothing at the path
        Unreadable,  // something is there but could not be read
    };

    // The steps a test can make fail (see setFaultInjector).
    enum class Step { OpenForReading, Reading, CreatingTemporary, Writing };
    // Answers the error number a step on a path fails with, or 0 to let it run.
    using FaultInjector = std::function<int(Step step, const std::string& path)>;

    // Whether a regular file is at the path (links are followed).
    static bool fileExists(const std::string& path);
    // Reads the whole file; `reason` (optional) says why it is unreadable.
    static ReadOutcome readFile(const std::string& path, std::vector<unsigned char>& out,
                                std::string* reason = nullptr);
    // Replaces the file with the bytes; the old file stays intact on failure,
    // and `reason` (optional) says why.
    static bool writeFileAtomically(const std::string& path, const unsigned char* data, size_t length,
                                    std::string* reason = nullptr);
    static bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& data,
                                    std::string* reason = nullptr);

    // Replaces `to` with the contents of `from` (a hard link where the file
    // system allows, else a copy); `from` stays as it is.
    static bool copyFileAtomically(const std::string& from, const std::string& to, std::string* reason = nullptr);

    // Whether writes wait for the data to reach the disk (on by default;
    // benchmarks measure both).
    static void setSyncToDisk(bool enabled);
    static bool syncToDisk();

    // Tests make reads and writes fail as a full disk, a read-only folder or
    // a failing medium would; nullptr restores the plain file system.
    static void setFaultInjector(FaultInjector injector);
};
