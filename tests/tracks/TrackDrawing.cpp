/*
 * Turns an SVG text into a flat list of shapes in metres with y pointing up. Both load functions
 * end in loadDocument, which walks the XML tree with visit; visit takes the drawing's size from
 * the root, tracks the current layer in physicsLayer_ and passes other elements to readShape,
 * which calls readGameData and readPath. The root must come first, because toWorld needs height_
 * to flip y. Loading appends to shapes_ and problems_ without clearing them, so use a new object
 * for each drawing.
 */
#include "tests/tracks/TrackDrawing.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr double kPixelsPerMetre = 40.0;
// Counts the sample at t = 0, which is not stored, so a curve adds 19 points.
constexpr int kCurveSamples = 20;
// Network access is off and libxml2 prints no messages; a malformed document shows up only as a
// null result.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string lower(std::string text) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix compares unequal, and an empty prefix matches everything.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Reading stops at the first character that is not part of a number, so "8160px" gives 8160. Text
// without a leading number gives 0, the same as a missing attribute.
double leadingNumber(const std::string& text) {
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

// libxml2 keeps the prefix apart from the local name. Joining them keeps "sodipodi:type" distinct
// from a plain "type", and it means lookups depend on the prefix written in the document, not on
// the namespace address.
std::string attributeName(const xmlAttr* attribute) {
    std::string name = reinterpret_cast<const char*>(attribute->name);
    if (attribute->ns && attribute->ns->prefix)
        name = std::string(reinterpret_cast<const char*>(attribute->ns->prefix)) + ":" + name;
    return name;
}

// The path text as the reader sees it: line breaks and tabs removed, blanks
// turned into commas; read with one cursor, command letters followed by one
// separator, numbers up to the next comma.
class PathCursor {
public:
    explicit PathCursor(const std::string& data) {
        for (char c : data) {
            // A line break leaves no separator behind. "L 10,20", a line break and "L 30,40"
            // become "L,10,20L,30,40", where "20L" is not a number and the path is reported as
            // unreadable.
            if (c == '\n' || c == '\t' || c == '\r') continue;
            text_.push_back(c == ' ' ? ',' : c);
        }
    }

    // The next command letter (a repeat of the last one before a number), or
    // 0 at the end of the text.
    char nextCommand() {
        if (pos_ >= text_.size()) return 0;
        char c = text_[pos_];
        // The digit is left in place for nextNumber, so "L 1,2 3,4" yields L twice, each time with
        // its own pair.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') return last_;
        ++pos_;
        // Only one separator is skipped. After two blanks a comma is still in the way, and
        // nextNumber fails.
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
        last_ = c;
        return c;
    }

    bool nextNumber(double& out) {
        if (pos_ >= text_.size()) return false;
        char c = text_[pos_];
        // A number must start with a digit or a minus sign, so ".5" and "+5" are refused.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') return false;
        size_t end = text_.find(',', pos_);
        std::string piece = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        pos_ = end == std::string::npos ? text_.size() : end + 1;
        char* stop = nullptr;
        out = std::strtod(piece.c_str(), &stop);
        // The whole piece up to the comma has to be used up, so a run such as "1.5-2" fails
        // instead of being read as 1.5.
        return *stop == '\0' && std::isfinite(out);
    }

    bool nextPoint(double& x, double& y) { return nextNumber(x) && nextNumber(y); }

    bool atNumber() const {
        return pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-');
    }

private:
    std::string text_;
    size_t pos_ = 0;
    char last_ = 0;
};

}  // namespace

bool TrackDrawing::loadFile(const std::string& path) {
    return loadDocument(xmlReadFile(path.c_str(), nullptr, kParseOptions));
}

bool TrackDrawing::loadText(const std::string& text) {
    return loadDocument(xmlReadMemory(text.data(), static_cast<int>(text.size()), "track.svg", nullptr,
                                      kParseOptions));
}

bool TrackDrawing::loadDocument(void* handle) {
    xmlDoc* document = static_cast<xmlDoc*>(handle);
    // The parser returns null when it cannot read the document, and then there is nothing to free.
    if (!document) return false;
    xmlNode* root = xmlDocGetRootElement(document);
    bool ok = root && std::string(reinterpret_cast<const char*>(root->name)) == "svg";
    if (ok) visit(root);
    // Shapes keep copies of the strings, so the tree can be freed here, also when the root is not
    // "svg". The result says nothing about bad paths; those only appear in problems_.
    xmlFreeDoc(document);
    return ok;
}

std::vector<const TrackDrawing::Shape*> TrackDrawing::shapesOfKind(const std::string& prefix) const {
    std::vector<const Shape*> found;
    for (const Shape& shape : shapes_) {
        // The pointers refer to elements of shapes_ and stay valid only while the drawing exists
        // and loads nothing more. Shapes without an object kind are left out even for an empty
        // prefix.
        if (!shape.objectKind.empty() && startsWith(shape.objectKind, prefix)) found.push_back(&shape);
    }
    return found;
}

std::map<std::string, std::string> TrackDrawing::splitPairs(const std::string& text, char pairSeparator,
                                                            char keySeparator) {
    std::map<std::string, std::string> pairs;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, pairSeparator)) {
        if (piece.empty()) continue;
        size_t split = piece.find(keySeparator);
        std::string key = piece.substr(0, split);
        std::string value = split == std::string::npos ? std::string() : piece.substr(split + 1);
        // emplace keeps the first value of a repeated key, and a piece without separator gets an
        // empty value: "a=1,b,a=2" with ',' and '=' gives a = "1" and b = "".
        pairs.emplace(key, value);
    }
    return pairs;
}

void TrackDrawing::visit(void* handle) {
    xmlNode* node = static_cast<xmlNode*>(handle);
    if (node->type != XML_ELEMENT_NODE) return;
    Attributes attributes;
    for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        // libxml2 allocates this string, so it must be released with xmlFree once it has been
        // copied. It is null for an empty attribute, which is stored as an empty text.
        xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
        attributes.emplace(attributeName(attribute), value ? reinterpret_cast<const char*>(value) : "");
        xmlFree(value);
    }
    std::string element = reinterpret_cast<const char*>(node->name);
    if (element == "svg" && node == xmlDocGetRootElement(node->doc)) {
        width_ = static_cast<float>(leadingNumber(attributes["width"]));
        height_ = static_cast<float>(leadingNumber(attributes["height"]));
        gameConfig_ = splitPairs(attributes["game_config"], ',', '=');
    } else if (element == "g") {
        const std::string& label = attributes["inkscape:label"];
        // The flag is not restored when the group ends: it holds for all following shapes until
        // another labelled group changes it. Groups without a label leave it as it is.
        if (!label.empty()) physicsLayer_ = startsWith(label, "physics:");
    } else {
        readShape(element, attributes);
    }
    for (xmlNode* child = node->children; child; child = child->next) visit(child);
}

void TrackDrawing::readShape(const std::string& element, const Attributes& attributes) {
    auto text = [&](const char* name) {
        auto found = attributes.find(name);
        return found == attributes.end() ? std::string() : found->second;
    };
    auto number = [&](const char* name) { return leadingNumber(text(name)); };
    Shape shape;
    shape.id = text("id");
    shape.inPhysicsLayer = physicsLayer_;
    // A transform is only noted; the coordinates below are stored without applying it.
    shape.hasTransform = !text("transform").empty();
    shape.physics = splitPairs(text("physics"), ',', '=');
    readGameData(text("game_data"), shape);
    // Arcs are "path" elements too, so this test has to come before the general path case.
    if (element == "path" && text("sodipodi:type") == "arc") {
        shape.kind = ShapeKind::Circle;
        shape.position = toWorld(number("sodipodi:cx"), number("sodipodi:cy"));
        shape.radius = static_cast<float>((number("sodipodi:rx") + number("sodipodi:ry")) * 0.5 / kPixelsPerMetre);
    } else if (element == "path") {
        shape.kind = ShapeKind::Path;
        readPath(text("d"), shape);
    } else if (element == "rect") {
        shape.kind = ShapeKind::Rect;
        // SVG's y points down, so this corner is the top left one: x = 5200, y = 1760 in a drawing
        // 2000 high gives (130, 6).
        shape.position = toWorld(number("x"), number("y"));
        shape.size = engine::Size(static_cast<float>(number("width") / kPixelsPerMetre),
                                  static_cast<float>(number("height") / kPixelsPerMetre));
    } else {
        return;
    }
    shapes_.push_back(shape);
}

// Commas separate the pairs here, so the parameters inside a value use ';' and ':' instead:
// "object=Boost,objectparams=a:1;b:2" gives kind "boost" and params a = "1", b = "2". Keys and the
// kind are lower-cased, parameters are not.
void TrackDrawing::readGameData(const std::string& text, Shape& shape) {
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, ',')) {
        if (piece.empty()) continue;
        size_t split = piece.find('=');
        std::string key = lower(piece.substr(0, split));
        std::string value = split == std::string::npos ? std::string() : piece.substr(split + 1);
        if (key == "object")
            shape.objectKind = lower(value);
        else if (key == "objectparams")
            shape.params = splitPairs(value, ';', ':');
        else
            shape.unknownKeys.push_back(key);
    }
}

// An error ends the reading of this path and is noted once, but the points read so far stay in the
// shape.
void TrackDrawing::readPath(const std::string& data, Shape& shape) {
    PathCursor cursor(data);
    double currentX = 0, currentY = 0, startX = 0, startY = 0;
    Contour* contour = nullptr;
    auto bad = [&](const std::string& what) {
        problems_.push_back("path: " + shape.id + " has " + what);
    };
    while (char command = cursor.nextCommand()) {
        double x = 0, y = 0;
        if (command == 'M') {
            if (!cursor.nextPoint(x, y)) return bad("unreadable M");
            shape.contours.emplace_back();
            // Adding a contour can move the vector's elements, so the pointer is taken again after
            // every M.
            contour = &shape.contours.back();
            contour->points.push_back(toWorld(x, y));
            startX = x;
            startY = y;
        } else if (!contour) {
            return bad(std::string("command ") + command + " before the first M");
        } else if (command == 'L') {
            if (!cursor.nextPoint(x, y)) return bad("unreadable L");
            contour->points.push_back(toWorld(x, y));
        } else if (command == 'C') {
            double x1, y1, x2, y2;
            if (!cursor.nextPoint(x1, y1) || !cursor.nextPoint(x2, y2) || !cursor.nextPoint(x, y))
                return bad("unreadable C");
            for (int k = 1; k < kCurveSamples; ++k) {
                // t runs from 1/19 to 1, so the last sample is the curve's end point and the start
                // is not repeated.
                double t = double(k) / (kCurveSamples - 1), u = 1 - t;
                double sx = u * u * u * currentX + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x;
                double sy = u * u * u * currentY + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y;
                contour->points.push_back(toWorld(sx, sy));
            }
        } else if (command == 'Z' || command == 'z') {
            // nextCommand would answer a number here with Z again without moving on, so the loop
            // would never end.
            if (cursor.atNumber()) return bad("numbers after Z");
            contour->closed = true;
            // Closing adds no point; it only moves the current point back to the start for a curve
            // that may follow.
            x = startX;
            y = startY;
        } else {
            return bad(std::string("command ") + command + " that the reader skips");
        }
        currentX = x;
        currentY = y;
    }
}

engine::Point TrackDrawing::toWorld(double x, double y) const {
    // With a height of 2000, the drawing point (720, 1840) becomes (18, 4).
    return engine::Point(static_cast<float>(x / kPixelsPerMetre), static_cast<float>((height_ - y) / kPixelsPerMetre));
}
