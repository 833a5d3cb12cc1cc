#pragma once

#include <string>
#include <vector>

// Ways a test spoils a save file to see what the stores recover.
enum class SaveDamage { None, Missing, Truncated, Garbage, Emptied, Unscrambled };

// A fresh temporary folder for one test's save files, removed afterwards,
// with helpers to read and decode what the stores wrote.
class SaveFolder {
public:
    SaveFolder();
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Ends with "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    bool exists(const std::string& name) const;
    std::vector<unsigned char> bytes(const std::string& name) const;
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    void write(const std::string& name, const std::string& text) const;
    void remove(const std::string& name) const;
    // The save file unscrambled with the save key.
    std::string decoded(const std::string& name) const;
    // Scrambles the text with the save key and writes it as a save file.
    void writeScrambled(const std::string& name, const std::string& text) const;
    // Names of the root's element children of a decoded save file, in order.
    std::vector<std::string> entryNames(const std::string& name) const;
    // Spoils the save file in the given way (None leaves it as it is).
    void damage(const std::string& name, SaveDamage how) const;

private:
    std::string path_;
};
