#pragma once

#include "engine/SAXDelegate.h"
#include "engine/Value.h"

#include <string>
#include <vector>

namespace engine {

// Reads XML property lists (dict, array, string, integer, real, true, false,
// nested to any depth the XML parser allows) into a Value.
class PlistReader : private SAXDelegate {
public:
    // The root value of the file (read through FileUtils), or false and a log line.
    static bool readFile(const std::string& path, Value& out);
    static bool readData(const std::vector<unsigned char>& bytes, Value& out);

private:
    struct Open {
        Value container;
        std::string key;
        bool hasKey = false;
    };

    bool parse(const std::vector<unsigned char>& bytes);

    void startElement(const std::string& name, const Attributes& attributes) override;
    void endElement(const std::string& name) override;
    void textHandler(const std::string& text) override;

    void endScalar(const std::string& name);
    void add(Value value);
    void fail(const char* what, const std::string& name);

    std::vector<Open> open_;
    Value root_;
    bool haveRoot_ = false;
    std::string scalar_;
    std::string text_;
    bool failed_ = false;
};

}  // namespace engine
