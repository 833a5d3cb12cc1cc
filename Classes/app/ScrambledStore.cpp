/*
 * Holds the saved values as one XML document in memory, with an index from element name to node
 * for quick lookup. Construction makes sure a placeholder file exists, then loads the current
 * save, or the placeholder if there is no save, or starts with an empty document. Getters and
 * setters touch memory only; flush serialises the document, applies the save key and replaces the
 * file. A file that could not be read, or was damaged and could not be copied aside, is locked by
 * path, and flush then refuses to overwrite it.
 */
#include "Classes/app/ScrambledStore.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <utility>

#include "Classes/app/SaveFileIO.h"
#include "Classes/app/StoreScrambler.h"
#include "Classes/app/StoreText.h"
#include "engine/Log.h"

namespace {

// Save files beyond this size are not ours; they are treated as unreadable.
constexpr size_t kMaxSaveFileSize = 16 * 1024 * 1024;
// Entities are never expanded and nothing is fetched from the network. A file
// that is not well-formed is refused whole rather than half-read.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

const xmlChar* asXml(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// The caller owns the result and frees it with xmlFreeDoc or hands it to replaceDocument.
xmlDoc* newEmptyDocument() {
    xmlDoc* document = xmlNewDoc(BAD_CAST "1.0");
    xmlNode* root = xmlNewNode(nullptr, BAD_CAST ScrambledStore::kRootName);
    xmlDocSetRootElement(document, root);
    return document;
}

bool hasStoreRoot(xmlDoc* document) {
    xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    return root && xmlStrcmp(root->name, BAD_CAST ScrambledStore::kRootName) == 0;
}

// Indentation between entries comes back as blank text nodes; dropping them
// lets the next save indent the document afresh.
void dropBlankTextUnderRoot(xmlDoc* document) {
    // Needs a document with a root, which parseStoreText checks first.
    xmlNode* child = xmlDocGetRootElement(document)->children;
    while (child) {
        // Fetched before the node is freed, as its links are gone afterwards.
        xmlNode* next = child->next;
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
}

// Expects bytes with the save key already undone. The caller owns the returned document; null
// stands for empty, oversized, malformed or wrongly rooted input.
xmlDoc* parseStoreText(const std::vector<unsigned char>& bytes, const std::string& documentName) {
    // The upper limit also keeps the size within int for the cast below.
    if (bytes.empty() || bytes.size() > kMaxSaveFileSize) {
        return nullptr;
    }
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        return nullptr;
    }
    xmlDoc* document = xmlCtxtReadMemory(context, reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), documentName.c_str(), "utf-8",
                                         kParseOptions);
    // The flag lives in the context, so it is copied before the context is freed.
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (!wellFormed || !hasStoreRoot(document)) {
        xmlFreeDoc(document);
        return nullptr;
    }
    dropBlankTextUnderRoot(document);
    return document;
}

// The first element under the root whose name is exactly `name`.
xmlNode* findEntryIn(xmlDoc* document, const std::string& name) {
    xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    if (!root) {
        return nullptr;
    }
    for (xmlNode* child = xmlFirstElementChild(root); child; child = xmlNextElementSibling(child)) {
        if (std::strcmp(reinterpret_cast<const char*>(child->name), name.c_str()) == 0) {
            return child;
        }
    }
    return nullptr;
}

// The found flag tells an absent entry from one that is present but empty; both give empty text.
std::string textOf(xmlNode* entry, bool& found) {
    found = entry != nullptr;
    if (!entry) {
        return std::string();
    }
    // libxml2 returns an allocated copy here, which this function must free.
    xmlChar* content = xmlNodeGetContent(entry);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// A scrambled integer entry of the document, or `defaultValue` when absent.
int scrambledIntegerIn(xmlDoc* document, const char* key, int defaultValue) {
    // The entry's name is scrambled with the key's own shift, and its value is unscrambled with
    // the same one.
    const int shift = StoreScrambler::shiftForKey(key);
    bool found = false;
    const std::string text = textOf(findEntryIn(document, StoreScrambler::myenc(key, shift)), found);
    return found ? StoreText::parseIntPrefix(StoreScrambler::mydec(text, shift)) : defaultValue;
}

bool hasFormatMark(xmlDoc* document) {
    // A missing mark reads as 0 and so counts as not marked.
    return scrambledIntegerIn(document, ScrambledStore::kFormatMarkKey, 0) == 1;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "saves/a.xml" gives "a.xml"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string boolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

ScrambledStore::ScrambledStore(const std::string& folder, const FileNames& names)
    : folder_(folder), names_(names) {
    // Must come first, because loading falls back on the placeholder when there is no current
    // save.
    ensurePlaceholder();
    loadInitialDocument();
}

ScrambledStore::~ScrambledStore() {
    xmlFreeDoc(document_);
}

void ScrambledStore::ensurePlaceholder() const {
    if (SaveFileIO::fileExists(placeholderPath())) {
        return;
    }
    xmlDoc* document = newEmptyDocument();
    xmlChar* text = nullptr;
    int length = 0;
    xmlDocDumpFormatMemoryEnc(document, &text, &length, "UTF-8", 1);
    // Written without the save key, which is why loadInitialDocument parses this file directly.
    if (!text || !SaveFileIO::writeFileAtomically(placeholderPath(), text, static_cast<size_t>(length))) {
        engine::log("SETTINGS PLACEHOLDER NOT CREATED: %s", placeholderPath().c_str());
    }
    xmlFree(text);
    xmlFreeDoc(document);
}

void ScrambledStore::loadInitialDocument() {
    xmlDoc* document = nullptr;
    bool clean = false;
    std::vector<unsigned char> bytes;
    // Only a missing save leads to the placeholder. A damaged or unreadable one starts from an
    // empty document, so old placeholder values do not pass for the player's progress.
    if (readSaveFile(currentSavePath(), document, clean, bytes) == FileLoad::Missing) {
        if (SaveFileIO::readFile(placeholderPath(), bytes) == SaveFileIO::ReadOutcome::Read) {
            document = parseStoreText(bytes, names_.documentName);
        }
    } else if (!document) {
        engine::log("SETTINGS FILE UNREADABLE, STARTING FRESH: %s", currentSavePath().c_str());
    }
    // Ownership passes to the store. The clean flag is still false unless the current save was
    // read and carries the format mark.
    replaceDocument(document ? document : newEmptyDocument(), clean);
}

// Sets document and clean on each path, so callers may test them whatever the outcome. On success
// the caller owns the document.
ScrambledStore::FileLoad ScrambledStore::readSaveFile(const std::string& path, xmlDoc*& document, bool& clean,
                                                      std::vector<unsigned char>& bytes) {
    document = nullptr;
    clean = false;
    std::string reason;
    switch (SaveFileIO::readFile(path, bytes, &reason)) {
        case SaveFileIO::ReadOutcome::Missing:
            return FileLoad::Missing;
        case SaveFileIO::ReadOutcome::Unreadable:
            lock(path, reason);
            return FileLoad::Unreadable;
        case SaveFileIO::ReadOutcome::Read:
            break;
    }
    // The key is undone on a copy, so the caller's bytes stay as they were on disk.
    std::vector<unsigned char> text = bytes;
    StoreScrambler::applySaveKey(text);
    document = parseStoreText(text, names_.documentName);
    if (!document) {
        // A damaged file is copied before a later flush can replace it.
        keepAside(path);
        return FileLoad::Damaged;
    }
    clean = hasFormatMark(document);
    return FileLoad::Read;
}

void ScrambledStore::keepAside(const std::string& path) {
    const std::string aside = path + ".bad";
    std::string reason;
    if (SaveFileIO::copyFileAtomically(path, aside, &reason)) {
        engine::log("DAMAGED SETTINGS FILE KEPT AS %s", aside.c_str());
    } else {
        // Without a copy this file is the only one left, so it is locked against overwriting.
        lock(path, "damaged, and no copy could be kept (" + reason + ")");
    }
}

void ScrambledStore::lock(const std::string& path, const std::string& reason) {
    // emplace does nothing for a path already present, so the first reason stands and is logged
    // once.
    if (lockedFiles_.emplace(path, reason).second) {
        engine::log("SETTINGS FILE LEFT AS IT IS UNTIL RESTART: %s (%s)", path.c_str(), reason.c_str());
    }
}

// True means the caller must not write; the failure reason is then already set.
bool ScrambledStore::refuseLocked(const std::string& path) {
    const auto locked = lockedFiles_.find(path);
    if (locked == lockedFiles_.end()) {
        return false;
    }
    failureReason_ = baseName(path) + " could not be read at launch (" + locked->second + ")";
    engine::log("SAVE FILE NOT WRITTEN: %s (%s)", path.c_str(), "could not be read at launch");
    return true;
}

std::string ScrambledStore::unreadableFiles() const {
    std::string text;
    for (const auto& locked : lockedFiles_) {
        // Two locked files read as "a.xml: reason; b.xml: reason".
        text += (text.empty() ? "" : "; ") + baseName(locked.first) + ": " + locked.second;
    }
    return text;
}

// Takes ownership of the document and frees the old one. Being handed the document already held
// only updates the flag, which avoids freeing it while in use.
void ScrambledStore::replaceDocument(xmlDoc* document, bool currentFileClean) {
    if (document != document_) {
        xmlFreeDoc(document_);
        document_ = document;
        // The index still points into the freed document until this runs, so no lookup may come
        // between.
        rebuildIndex();
    }
    currentFileClean_ = currentFileClean;
}

void ScrambledStore::rebuildIndex() {
    index_.clear();
    xmlNode* root = document_ ? xmlDocGetRootElement(document_) : nullptr;
    for (xmlNode* child = root ? xmlFirstElementChild(root) : nullptr; child; child = xmlNextElementSibling(child)) {
        index_.emplace(reinterpret_cast<const char*>(child->name), child);
    }
}

bool ScrambledStore::documentHasFormatMark() const {
    return hasFormatMark(document_);
}

// Leaves the document unchanged; the key is applied to a copy of the serialised bytes, and the
// same call undoes it on loading.
bool ScrambledStore::writeDocumentTo(const std::string& path, std::string& reason) const {
    if (!document_) {
        reason = "no document";
        return false;
    }
    xmlChar* text = nullptr;
    int length = 0;
    xmlDocDumpFormatMemoryEnc(document_, &text, &length, "UTF-8", 1);
    if (!text) {
        reason = "out of memory";
        return false;
    }
    // The dump's length is used because the keyed bytes may contain NUL.
    std::vector<unsigned char> bytes(text, text + length);
    xmlFree(text);
    StoreScrambler::applySaveKey(bytes);
    return SaveFileIO::writeFileAtomically(path, bytes, &reason);
}

bool ScrambledStore::flush() {
    // Checked before anything is written, so a locked file keeps its contents until the next
    // launch.
    if (refuseLocked(currentSavePath())) {
        return false;
    }
    std::string reason;
    if (!writeDocumentTo(currentSavePath(), reason)) {
        failureReason_ = names_.currentSave + ": " + reason;
        return false;
    }
    // The file now matches memory, so the document's own mark tells whether the file has one.
    currentFileClean_ = documentHasFormatMark();
    failureReason_.clear();
    return true;
}

int ScrambledStore::saveCounterOf(xmlDoc* document) {
    // A document without a counter, such as a new one, counts as 0.
    return scrambledIntegerIn(document, kSaveCounterKey, 0);
}

int ScrambledStore::saveCounter() const {
    return saveCounterOf(document_);
}

// The node belongs to the document and is valid only until replaceDocument swaps it.
xmlNode* ScrambledStore::findEntry(const std::string& name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

std::string ScrambledStore::entryText(const std::string& name, bool& found) const {
    return textOf(findEntry(name), found);
}

// Changes memory only. Without a document or root the value is dropped silently.
void ScrambledStore::writeEntry(const std::string& name, const std::string& text) {
    xmlNode* root = document_ ? xmlDocGetRootElement(document_) : nullptr;
    if (!root) {
        return;
    }
    const std::string clean = StoreText::cleanForXml(text);
    xmlNode* entry = findEntry(name);
    if (!entry) {
        // A new element must enter the index too, or the next write of this name would add a
        // second one. xmlNewTextChild escapes characters such as "&" itself.
        index_.emplace(name, xmlNewTextChild(root, nullptr, asXml(name), asXml(clean)));
        return;
    }
    // Clearing and then adding treats the text as raw; xmlNodeSetContent would read an "&" in it
    // as the start of an entity.
    xmlNodeSetContent(entry, nullptr);
    xmlNodeAddContent(entry, asXml(clean));
}

int ScrambledStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    bool found = false;
    const std::string text = entryText(key, found);
    // The default is for absent entries only; a present one is parsed whatever it holds.
    return found ? StoreText::parseIntPrefix(text) : defaultValue;
}

bool ScrambledStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    bool found = false;
    const std::string text = entryText(key, found);
    // Only the exact text "true" counts, so "1" or "TRUE" reads as false.
    return found ? text == "true" : defaultValue;
}

std::string ScrambledStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    bool found = false;
    const std::string text = entryText(key, found);
    return found ? text : defaultValue;
}

void ScrambledStore::setIntegerForKey(const std::string& key, int value) {
    writeEntry(key, std::to_string(value));
}

void ScrambledStore::setBoolForKey(const std::string& key, bool value) {
    writeEntry(key, boolText(value));
}

void ScrambledStore::setStringForKey(const std::string& key, const std::string& value) {
    writeEntry(key, value);
}

int ScrambledStore::getIntegerForKey(const std::string& key, int shift, int defaultValue) const {
    bool found = false;
    // The shift must be the one used for writing, since it forms the entry's name as well; another
    // shift would normally miss the entry and give the default.
    const std::string text = entryText(StoreScrambler::myenc(key, shift), found);
    return found ? StoreText::parseIntPrefix(StoreScrambler::mydec(text, shift)) : defaultValue;
}

bool ScrambledStore::getBoolForKey(const std::string& key, int shift, bool defaultValue) const {
    bool found = false;
    const std::string text = entryText(StoreScrambler::myenc(key, shift), found);
    // The unscrambled text is compared as in the plain version, so any other result is false.
    return found ? StoreScrambler::mydec(text, shift) == "true" : defaultValue;
}

void ScrambledStore::setIntegerForKey(const std::string& key, int shift, int value) {
    // Name and value are scrambled separately with one shift. A plain entry under the same key is
    // a different element and is not updated.
    writeEntry(StoreScrambler::myenc(key, shift), StoreScrambler::myenc(std::to_string(value), shift));
}

void ScrambledStore::setBoolForKey(const std::string& key, int shift, bool value) {
    // The words are the same as in the plain form and are scrambled after conversion, which the
    // matching getter reverses.
    writeEntry(StoreScrambler::myenc(key, shift), StoreScrambler::myenc(boolText(value), shift));
}
