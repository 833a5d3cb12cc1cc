#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SAXDelegate;

// Event parser on libxml2 for content and track files. Safe with untrusted
// documents: entities are not expanded, nothing is loaded from the network
// and no external DTD is read. A document that is not well formed makes the
// parse return false.
class SAXParser {
public:
    // Forces the document encoding ("" or null: the document's own). False
    // for an encoding libxml2 does not know.
    bool init(const char* encoding);

    void setDelegator(SAXDelegate* delegate) { delegate_ = delegate; }

    // Reads the file through FileUtils and parses it; a file of more than
    // maxBytes is refused unread.
    bool parseFile(const std::string& path, size_t maxBytes = SIZE_MAX);
    bool parseData(const std::vector<unsigned char>& bytes);
    bool parseData(const char* bytes, size_t length);

    SAXDelegate* delegate() const { return delegate_; }

private:
    SAXDelegate* delegate_ = nullptr;
    std::string encoding_;
};

}  // namespace engine
