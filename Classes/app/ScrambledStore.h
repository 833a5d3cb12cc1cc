#pragma once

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
class ScrambledStore {
public:
    struct FileNames {
        std::string currentSave;   // e.g. "logo.jpg"
        std::string placeholder;   // plain XML, e.g. "UserDefault.xml"
        std::string documentName;  // name given to the parser, e.g. "noname.xml"
    };

    static constexpr const char* kRootName = "userDefaultRoot";
    static constexpr const char* kFormatMarkKey = "xmlenc";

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

    // Writes the document to the current save file.
    virtual void flush();

    const std::string& folder() const { return folder_; }
    std::string currentSavePath() const { return folder_ + names_.currentSave; }
    std::string placeholderPath() const { return folder_ + names_.placeholder; }

    // Creates the plain placeholder file with an empty root when it is missing.
    void ensurePlaceholder() const;

protected:
    // Reads, unscrambles and parses a save file; null when it cannot be read
    // or is not a well-formed store document. `clean` tells whether it
    // carries the format mark.
    xmlDoc* readSaveFile(const std::string& path, bool& clean) const;
    // The same for save-file bytes already read (still scrambled).
    xmlDoc* parseSaveBytes(std::vector<unsigned char> bytes, bool& clean) const;
    void replaceDocument(xmlDoc* document, bool currentFileClean);
    bool writeDocumentTo(const std::string& path) const;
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

    std::string folder_;
    FileNames names_;
    xmlDoc* document_ = nullptr;
    // First element of each name under the root (entries are never removed).
    std::unordered_map<std::string, xmlNode*> index_;
    bool currentFileClean_ = false;
};
