/*
 * Gives a test its own directory and lets it read, rewrite and spoil the save files in it. File
 * contents travel as byte vectors: bytes() and write() move them, decoded() and writeScrambled()
 * pass them through the save key, and damage() rewrites a file from its current bytes. A file that
 * cannot be opened reads as empty, and failures of write() and remove() are not reported, so a
 * test that depends on them has to check the result itself.
 */
#include "tests/app/SaveFolder.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Classes/app/StoreScrambler.h"

SaveFolder::SaveFolder() {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/vorn-app-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = std::string(made ? made : "/tmp") + "/";
}

SaveFolder::~SaveFolder() {
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // would end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool SaveFolder::exists(const std::string& name) const {
    return std::filesystem::exists(file(name));
}

std::vector<unsigned char> SaveFolder::bytes(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SaveFolder::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SaveFolder::write(const std::string& name, const std::string& text) const {
    write(name, std::vector<unsigned char>(text.begin(), text.end()));
}

void SaveFolder::remove(const std::string& name) const {
    std::remove(file(name).c_str());
}

std::string SaveFolder::decoded(const std::string& name) const {
    std::vector<unsigned char> data = bytes(name);
    // Works in place, and is the same call writeScrambled() makes, so both directions rely on the
    // key undoing itself when applied twice.
    StoreScrambler::applySaveKey(data);
    return std::string(data.begin(), data.end());
}

void SaveFolder::writeScrambled(const std::string& name, const std::string& text) const {
    std::vector<unsigned char> data(text.begin(), text.end());
    StoreScrambler::applySaveKey(data);
    write(name, data);
}

std::vector<std::string> SaveFolder::entryNames(const std::string& name) const {
    const std::string text = decoded(name);
    std::vector<std::string> names;
    // Text that is not well-formed gives a null document and so an empty list. Its messages are
    // silenced, and "check.xml" is just a label for the document, not a file that is read.
    xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "check.xml", "utf-8",
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    for (xmlNode* child = root ? xmlFirstElementChild(root) : nullptr; child; child = xmlNextElementSibling(child)) {
        // Copies the name, which belongs to the document and goes with it below.
        names.emplace_back(reinterpret_cast<const char*>(child->name));
    }
    xmlFreeDoc(document);
    return names;
}

void SaveFolder::damage(const std::string& name, SaveDamage how) const {
    std::vector<unsigned char> data = bytes(name);
    // Cases that return have finished by themselves; those that break have changed data and leave
    // the writing to the last line.
    switch (how) {
        case SaveDamage::None:
            return;
        case SaveDamage::Missing:
            remove(name);
            return;
        case SaveDamage::Truncated:
            // Rounds down: 101 bytes become 50.
            data.resize(data.size() / 2);
            break;
        case SaveDamage::Garbage:
            // Keeps the file's length and gives the same bytes each time, beginning 7, 138, 13 (2
            // * 131 + 7 = 269, less 256).
            for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>((i * 131 + 7) & 0xFF);
            break;
        case SaveDamage::Emptied:
            data.clear();
            break;
        case SaveDamage::Unscrambled:
            write(name, decoded(name));
            return;
    }
    write(name, data);
}
