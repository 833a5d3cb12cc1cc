#pragma once

#include <string>
#include <vector>

// Binary file access for the save files: explicit lengths (scrambled files may
// hold NUL bytes) and crash-safe replacement (temporary file in the same
// folder, flushed to disk, renamed over the old file).
class SaveFileIO {
public:
    static bool fileExists(const std::string& path);
    // Reads the whole file; false when it cannot be opened or read.
    static bool readFile(const std::string& path, std::vector<unsigned char>& out);
    // Replaces the file with the bytes; the old file stays intact on failure.
    static bool writeFileAtomically(const std::string& path, const unsigned char* data, size_t length);
    static bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& data);

    // Replaces `to` with the contents of `from` (a hard link where the file
    // system allows, else a copy); `from` stays as it is.
    static bool copyFileAtomically(const std::string& from, const std::string& to);

    // Whether writes wait for the data to reach the disk (on by default;
    // benchmarks measure both).
    static void setSyncToDisk(bool enabled);
    static bool syncToDisk();
};
