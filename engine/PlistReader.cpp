/*
 * Turns the XML parser's callbacks into a Value tree. Containers still being read sit on the open_
 * stack, innermost last, while the text of a scalar collects in text_. A closing tag passes the
 * finished value to add(), which puts it into the enclosing container or makes it the root. The
 * first failure sets failed_, after which the element callbacks do nothing and the read answers
 * false.
 */
#include "engine/PlistReader.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SAXParser.h"

#include <cerrno>
#include <cstdlib>

namespace engine {
namespace {

bool isScalar(const std::string& name) {
    return name == "key" || name == "string" || name == "integer" || name == "real" || name == "true" ||
           name == "false" || name == "date" || name == "data";
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone becomes empty, which both number readers refuse.
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool readInteger(const std::string& text, long long& out) {
    std::string number = trimmed(text);
    if (number.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow only through errno and does not reset it on success, so an old
    // value has to be cleared first.
    errno = 0;
    out = std::strtoll(number.c_str(), &end, 10);
    // end stops at the first character that is not part of the number, so "12px" is refused as a
    // whole.
    return errno != ERANGE && *end == '\0';
}

bool readReal(const std::string& text, double& out) {
    std::string number = trimmed(text);
    if (number.empty()) return false;
    char* end = nullptr;
    out = std::strtod(number.c_str(), &end);
    return *end == '\0';
}

}  // namespace

bool PlistReader::readFile(const std::string& path, Value& out) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes)) return false;
    if (!readData(bytes, out)) {
        log("Plist: cannot read %s", path.c_str());
        return false;
    }
    return true;
}

bool PlistReader::readData(const std::vector<unsigned char>& bytes, Value& out) {
    PlistReader reader;
    if (!reader.parse(bytes)) return false;
    // Assigned only after a complete parse, so a failed read leaves the caller's value as it was.
    out = std::move(reader.root_);
    return true;
}

bool PlistReader::parse(const std::vector<unsigned char>& bytes) {
    SAXParser parser;
    parser.setDelegator(this);
    bool parsed = parser.parseData(bytes);
    // Well-formed XML with an empty plist element gets this far without having added a value.
    if (parsed && !haveRoot_) fail("no value", "plist");
    return parsed && !failed_;
}

void PlistReader::fail(const char* what, const std::string& name) {
    if (!failed_) log("Plist: %s <%s>", what, name.c_str());
    failed_ = true;
}

void PlistReader::startElement(const std::string& name, const Attributes&) {
    if (failed_) return;
    if (!scalar_.empty()) return fail("element inside", scalar_);
    if (name == "plist") return;
    if (name == "dict" || name == "array") {
        Open entry;
        entry.container = name == "dict" ? Value(Value::Dict()) : Value(Value::Array());
        open_.push_back(std::move(entry));
        return;
    }
    if (!isScalar(name)) return fail("unknown element", name);
    scalar_ = name;
    text_.clear();
}

void PlistReader::textHandler(const std::string& text) {
    // The parser may deliver one element's text in several pieces, so they are appended.
    // Indentation between elements is dropped, as scalar_ is empty there.
    if (!scalar_.empty()) text_ += text;
}

void PlistReader::endElement(const std::string& name) {
    if (failed_ || name == "plist") return;
    if (!scalar_.empty()) return endScalar(name);
    if (open_.empty()) return fail("unexpected end", name);
    // Moved out before pop_back() destroys the entry.
    Value finished = std::move(open_.back().container);
    bool keyLeft = open_.back().hasKey;
    open_.pop_back();
    if (keyLeft) return fail("key without value in", name);
    add(std::move(finished));
}

void PlistReader::endScalar(const std::string& name) {
    scalar_.clear();
    if (name == "key") {
        // A key belongs directly in a dict, and only when no earlier key still waits for its
        // value.
        if (open_.empty() || !open_.back().container.isDict() || open_.back().hasKey) return fail("misplaced", name);
        open_.back().key = text_;
        open_.back().hasKey = true;
        return;
    }
    if (name == "true" || name == "false") return add(Value(name == "true"));
    if (name == "integer") {
        long long number = 0;
        if (!readInteger(text_, number)) return fail("bad number in", name);
        return add(Value(number));
    }
    if (name == "real") {
        double number = 0.0;
        if (!readReal(text_, number)) return fail("bad number in", name);
        return add(Value(number));
    }
    // Strings keep their outer blanks; date and data are stored as trimmed text, not decoded.
    add(Value(name == "string" ? text_ : trimmed(text_)));
}

void PlistReader::add(Value value) {
    if (open_.empty()) {
        if (haveRoot_) return fail("second root value", "plist");
        root_ = std::move(value);
        haveRoot_ = true;
        return;
    }
    Open& parent = open_.back();
    if (parent.container.isArray()) return parent.container.append(std::move(value));
    if (!parent.hasKey) return fail("value without key in", "dict");
    parent.container.set(parent.key, std::move(value));
    // Marks the key as used, so the dict takes a new key or its end next.
    parent.hasKey = false;
}

}  // namespace engine
