/*
 * Feeds a whole XML document from memory to libxml2 and forwards its element and text events to
 * the delegate. parseFile loads the bytes and hands them to parseData, which builds the callback
 * table, runs the parser once and frees everything it made. The parser object itself travels
 * through libxml2 as the callback context, which is how the free functions find the delegate.
 * Events are delivered while parsing runs, so a delegate may have received part of a document for
 * which the parse then returns false.
 */
#include "engine/SAXParser.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SAXDelegate.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The context is the SAXParser that parseData gave libxml2 as user data; the cast must match that
// type exactly.
SAXDelegate* delegateOf(void* context) { return static_cast<SAXParser*>(context)->delegate(); }

const char* text(const xmlChar* value) { return value ? reinterpret_cast<const char*>(value) : ""; }

// Without entity substitution libxml2 hands an attribute's "&" (written as
// "&amp;" or "&#38;") over as the reference "&#38;"; turn it back.
std::string attributeValue(const xmlChar* value) {
    static const char ampersand[] = "&#38;";
    static const size_t ampersandLength = sizeof ampersand - 1;
    const char* raw = text(value);
    const char* found = std::strstr(raw, ampersand);
    if (!found) return raw;
    std::string decoded;
    decoded.reserve(std::strlen(raw));
    // The search resumes behind each replaced reference, so nothing is decoded twice: "&#38;#38;"
    // becomes "&#38;" and not "&".
    while (found) {
        decoded.append(raw, found);
        decoded += '&';
        raw = found + ampersandLength;
        found = std::strstr(raw, ampersand);
    }
    decoded.append(raw);
    return decoded;
}

void onStartElement(void* context, const xmlChar* name, const xmlChar** attributes) {
    SAXDelegate* delegate = delegateOf(context);
    if (!delegate) return;
    SAXDelegate::Attributes list;
    // libxml2 passes names and values alternately, ended by a null name, or a null array for an
    // element without attributes. Two attributes give a count of 4 and a list of 2.
    size_t count = 0;
    while (attributes && attributes[count]) count += 2;
    list.reserve(count / 2);
    for (size_t i = 0; i < count; i += 2) list.emplace_back(text(attributes[i]), attributeValue(attributes[i + 1]));
    delegate->startElement(text(name), list);
}

void onEndElement(void* context, const xmlChar* name) {
    if (SAXDelegate* delegate = delegateOf(context)) delegate->endElement(text(name));
}

// Also serves CDATA sections, which therefore reach the delegate as ordinary text. The characters
// are not null-terminated, so the length decides where the string ends.
void onCharacters(void* context, const xmlChar* characters, int length) {
    SAXDelegate* delegate = delegateOf(context);
    if (!delegate || length <= 0) return;
    delegate->textHandler(std::string(reinterpret_cast<const char*>(characters), static_cast<size_t>(length)));
}

// libxml2 hands over its own message format; the document's text only ever
// arrives as an argument of it.
void onError(void*, const char* message, ...) {
    // Longer messages are cut to 511 characters. Trailing newlines are stripped so that each
    // message makes one log line.
    char line[512];
    va_list args;
    va_start(args, message);
    std::vsnprintf(line, sizeof line, message, args);
    va_end(args);
    size_t length = std::strlen(line);
    while (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    log("XML: %s", line);
}

// Only the element and text callbacks are set: with no entity or DTD
// callbacks libxml2 declares and substitutes no entities, and with the
// version-1 layout it reports names and attributes as written.
xmlSAXHandler eventHandler() {
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = 1;
    handler.startElement = onStartElement;
    handler.endElement = onEndElement;
    handler.characters = onCharacters;
    handler.cdataBlock = onCharacters;
    handler.error = onError;
    handler.fatalError = onError;
    return handler;
}

}  // namespace

bool SAXParser::init(const char* encoding) {
    encoding_ = encoding ? encoding : "";
    if (encoding_.empty()) return true;
    // This lookup just checks the name, so the handler is closed again; parseData looks up its own
    // for each parse. After a failure the encoding is left empty, and later parses use the
    // document's own.
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding_.c_str());
    if (!handler) {
        log("XML: unknown encoding %s", encoding_.c_str());
        encoding_.clear();
        return false;
    }
    xmlCharEncCloseFunc(handler);
    return true;
}

bool SAXParser::parseFile(const std::string& path, size_t maxBytes) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes, maxBytes)) return false;
    if (!parseData(bytes)) {
        log("XML: cannot parse %s", path.c_str());
        return false;
    }
    return true;
}

bool SAXParser::parseData(const std::vector<unsigned char>& bytes) {
    return parseData(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool SAXParser::parseData(const char* bytes, size_t length) {
    // xmlParseChunk takes the length as an int, so larger buffers are refused before the cast
    // below could change the value.
    if (!bytes || length == 0 || length > static_cast<size_t>(INT_MAX)) return false;
    xmlSAXHandler handler = eventHandler();
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
    if (!context) return false;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    // The encoding has to be switched before the first bytes are parsed.
    if (!encoding_.empty()) {
        if (xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(encoding_.c_str())) xmlSwitchToEncoding(context, encoder);
    }
    // The final 1 marks this chunk as the last, so an unclosed element is reported here as an
    // error. All delegate calls happen inside this call.
    int status = xmlParseChunk(context, bytes, static_cast<int>(length), 1);
    // The result is taken before the context that holds it is freed. Freeing the context does not
    // free myDoc, which is why that is released separately.
    bool ok = status == 0 && context->wellFormed;
    // libxml2 keeps a document for the DTD's declarations even in event mode.
    if (context->myDoc) xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    return ok;
}

}  // namespace engine
