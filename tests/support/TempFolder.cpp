/*
 * Creates a uniquely named folder, writes test files below it and removes the whole tree on
 * destruction. Failure to create the folder or open a file throws, while clean-up errors are
 * dropped.
 */
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder");
    path_ = pattern + "/";
}

TempFolder::~TempFolder() {
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& contents) const {
    return write(name, std::vector<unsigned char>(contents.begin(), contents.end()));
}

std::string TempFolder::write(const std::string& name, const std::vector<unsigned char>& contents) const {
    std::string full = path_ + name;
    // A name such as "a/b.txt" needs its folder "a" before fopen can create the file.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    FILE* file = std::fopen(full.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + full);
    // An empty vector may have a null data pointer, so the write is skipped, but fopen has already
    // made the empty file.
    if (!contents.empty()) std::fwrite(contents.data(), 1, contents.size(), file);
    std::fclose(file);
    return full;
}

std::string TempFolder::readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
