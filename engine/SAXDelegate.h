#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Receives the events of a SAXParser. Names are exactly as written in the
// document, prefixes included ("inkscape:label"); attributes come in
// document order.
class SAXDelegate {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    virtual ~SAXDelegate();

    virtual void startElement(const std::string& name, const Attributes& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    // Character data; a text may arrive in several pieces.
    virtual void textHandler(const std::string& text) = 0;
};

}  // namespace engine
