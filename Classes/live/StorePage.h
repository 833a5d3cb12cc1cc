#pragma once

#include <string>

// The address of the game's store page that shared results end with. A
// setting: the first line of "store_page.txt" in the writable folder or the
// content, when it is a plain https address; otherwise kDefaultAddress.
class StorePage {
public:
    static constexpr const char* kFile = "store_page.txt";
    static constexpr const char* kDefaultAddress = "https://example.com/vornrace";
    static constexpr size_t kMaxLength = 200;

    static std::string address();
    // An https address of printable ASCII without spaces, at most kMaxLength long.
    static bool isUsable(const std::string& address);

private:
    static bool readFrom(const std::string& path, std::string& address);
};
