#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

// A key-value store kept as one XML document in memory (root
// "userDefaultRoot", one element per key in the order first written) and
// written, scrambled with the save key, to one file by flush(). Entries are
// plain (name = key, text = value) or scrambled (name and text through
// StoreScrambler::myenc under the key's shift).
//
// A save file that is there but cannot be read (an open or read error, a
// directory or a link in its place) is left as it is for the rest of the
// launch: the store runs on an empty document and never writes over it. A
// file that was read but is damaged is copied aside as "<name>.bad" before
// anything replaces it.
class ScrambledStore {
public:
    struct FileNames {
        std::string currentSave;   // e.g. "logo.jpg"
        std::string placeholder;   // plain XML, e.g. "UserDefault.xml"
        std::string documentName;  // name given to the parser, e.g. "noname.xml"
    };

    static constexpr const char* kRootName = "userDefaultRoot";
    static constexpr const char* kFormatMarkKey = "xmlenc";
    // Raised by every save of the whole state, so a load can take the newest.
    static constexpr const char* kSaveCounterKey = "saveCounter";

    // `folder` ends with "/". Loads the current save, else the placeholder
    // (created when missing); a file that does not parse gives a fresh document.
    ScrambledStore(const std::string& folder, const FileNames& names);
    virtual ~ScrambledStore();
    ScrambledStore(const ScrambledStore&) = delete;
    ScrambledStore& operator=(const ScrambledStore&) = delete;

    int getIntegerForKey(const std::string& key, int defaultValue) const;
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    int getIntegerForKey(const std::string& key, int shift, int defaultValue) const;
    bool getBoolForKey(const std::string& key, int shift, bool defaultValue) const;
    void setIntegerForKey(const std::string& key, int shift, int value);
    void setBoolForKey(const std::string& key, int shift, bool value);

    // Writes the document to the current save file; false when it could not
    // be written or must not be written over, with failureReason().
    virtual bool flush();
    // What kept the last flush from writing, e.g. "logo.jpg: No space left on device".
    const std::string& failureReason() const { return failureReason_; }

    // The files of this store left as they are this launch because they could
    // not be read, with the reasons ("logo.jpg: Permission denied"), or empty.
    std::string unreadableFiles() const;
    // The document's save counter; 0 when it has none (older files).
    int saveCounter() const;

    const std::string& folder() const { return folder_; }
    std::string currentSavePath() const { return folder_ + names_.currentSave; }
    std::string placeholderPath() const { return folder_ + names_.placeholder; }

    // Creates the plain placeholder file with an empty root when it is missing.
    void ensurePlaceholder() const;

protected:
    // Reads, unscrambles and parses a save file of this store into `document`
    // (null unless Read). A file that does not parse is kept aside and
    // answers Damaged; one that cannot be read is locked. `clean` tells whether
    // the document carries the format mark; `bytes` are the file as read.
    enum class FileLoad { Read, Missing, Damaged, Unreadable };
    FileLoad readSaveFile(const std::string& path, xmlDoc*& document, bool& clean,
                          std::vector<unsigned char>& bytes);
    void replaceDocument(xmlDoc* document, bool currentFileClean);
    bool writeDocumentTo(const std::string& path, std::string& reason) const;
    static int saveCounterOf(xmlDoc* document);
    // Whether the file must be left as it is for the rest of the launch.
    bool isLocked(const std::string& path) const { return lockedFiles_.count(path) > 0; }
    void lock(const std::string& path, const std::string& reason);
    // Fails a flush that would write over a locked file.
    bool refuseLocked(const std::string& path);
    // Whether the current save file on disk loaded cleanly or was written by us
    // with the format mark.
    bool currentFileClean() const { return currentFileClean_; }
    void setCurrentFileClean(bool clean) { currentFileClean_ = clean; }
    bool documentHasFormatMark() const;

private:
    xmlNode* findEntry(const std::string& name) const;
    std::string entryText(const std::string& name, bool& found) const;
    void writeEntry(const std::string& name, const std::string& text);
    void loadInitialDocument();

    void rebuildIndex();
    // Copies a damaged file to "<name>.bad" (one copy), or locks it.
    void keepAside(const std::string& path);

    std::string folder_;
    FileNames names_;
    xmlDoc* document_ = nullptr;
    // First element of each name under the root (entries are never removed).
    std::unordered_map<std::string, xmlNode*> index_;
    bool currentFileClean_ = false;
    // Files not to write over this launch, with why they could not be read.
    std::map<std::string, std::string> lockedFiles_;
    std::string failureReason_;
};
