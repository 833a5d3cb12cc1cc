/*
 * Checks what a key-value settings store leaves on disk and what a later store reads back. Tests
 * either write through a store and flush it, or plant file bytes first, and then open a store on
 * the same folder. A flush writes the current save, logo.jpg, and may keep the one before it as
 * logox.jpg; the checkpoint store does the same job under its own file names and keeps no earlier
 * save. Where a test reopens the folder, an inner scope ends the first store beforehand, so the
 * values must come from the file and not from memory.
 */
#include "Classes/app/CheckpointStore.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StoreScrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "tests/app/SaveFolder.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // The framework builds a new fixture object for each test, so saves written by one test are
    // not found by the next.
    SaveFolder folder;
};

}  // namespace

TEST_F(SettingsStoreTest, FirstUseCreatesThePlaceholderAndReadsDefaults) {
    SettingsStore store(folder.path());
    EXPECT_TRUE(folder.exists("UserDefault.xml"));
    // Opening a store makes just the placeholder; the save file itself waits for the first flush.
    EXPECT_FALSE(folder.exists("logo.jpg"));
    EXPECT_EQ(store.getIntegerForKey("plays", 7), 7);
    EXPECT_TRUE(store.getBoolForKey("radar", true));
    EXPECT_EQ(store.getStringForKey("myfacebookname", "none"), "none");
    // In the three-argument form the middle number is the scrambling shift and the last one the
    // default, so a missing entry gives -3 here, not 9.
    EXPECT_EQ(store.getIntegerForKey("coins", 9, -3), -3);
}

TEST_F(SettingsStoreTest, FlushesKeepThePreviousSave) {
    {
        SettingsStore store(folder.path());
        store.setIntegerForKey("xmlenc", StoreScrambler::shiftForKey("xmlenc"), 1);
        store.setIntegerForKey("plays", 1);
        store.flush();
        EXPECT_TRUE(folder.exists("logo.jpg"));
        // The first flush finds no earlier save to keep. The second one does, and must leave it
        // byte for byte under the other name, which is why the bytes are captured between the two.
        EXPECT_FALSE(folder.exists("logox.jpg"));
        const std::vector<unsigned char> first = folder.bytes("logo.jpg");
        store.setIntegerForKey("plays", 2);
        store.flush();
        EXPECT_EQ(folder.bytes("logox.jpg"), first);
    }
    SettingsStore reopened(folder.path());
    EXPECT_EQ(reopened.getIntegerForKey("plays", 0), 2);
}

TEST_F(SettingsStoreTest, EntriesRoundTripThroughTheFile) {
    {
        SettingsStore store(folder.path());
        store.setIntegerForKey("a-1", 150);
        // One name is the beginning of the other, so a sloppy match would mix the two values.
        // INT_MIN also catches a parser that builds the positive number first, since 2147483648
        // does not fit an int.
        store.setIntegerForKey("a-10", INT_MIN);
        store.setBoolForKey("radar", true);
        // The ampersand, angle brackets and quotes have meaning in XML and must be escaped on
        // writing and restored on reading.
        store.setStringForKey("myfacebookname", "R&B <Fan> \"1\"");
        // Mixes two-byte and four-byte UTF-8 characters with an ampersand, so escaping must not
        // break up a multi-byte sequence.
        store.setStringForKey("myfullname", "Zo\xC3\xAB & \xC3\x9Cnal \xF0\x9F\x98\x80");
        store.setIntegerForKey("systemErrorCode3", 31, -250);
        store.setBoolForKey("ismod", 5, true);
        store.flush();
    }
    SettingsStore store(folder.path());
    EXPECT_EQ(store.getIntegerForKey("a-1", 0), 150);
    EXPECT_EQ(store.getIntegerForKey("a-10", 0), INT_MIN);
    EXPECT_TRUE(store.getBoolForKey("radar", false));
    EXPECT_EQ(store.getStringForKey("myfacebookname", ""), "R&B <Fan> \"1\"");
    EXPECT_EQ(store.getStringForKey("myfullname", ""), "Zo\xC3\xAB & \xC3\x9Cnal \xF0\x9F\x98\x80");
    // A scrambled entry has to be read with the shift it was written with, here 31 and below it 5.
    EXPECT_EQ(store.getIntegerForKey("systemErrorCode3", 31, 0), -250);
    EXPECT_TRUE(store.getBoolForKey("ismod", 5, false));
}

TEST_F(SettingsStoreTest, SaveFilesHoldingNulBytesReadBackWhole) {
    // A text character equal to its key byte scrambles to NUL.
    std::string text;
    // Builds a value from the key's own twelve characters, to make matches between text and key
    // likely.
    for (int i = 0; i < 12; ++i) {
        text += StoreScrambler::kSaveKey[i];
    }
    {
        SettingsStore store(folder.path());
        for (int i = 0; i < 12; ++i) {
            store.setStringForKey("k" + std::to_string(i), text);
        }
        store.setIntegerForKey("last", 77);
        store.flush();
    }
    const std::vector<unsigned char> bytes = folder.bytes("logo.jpg");
    // Proves the premise: without a NUL in the file, the reads below would say nothing about NUL
    // handling. Code that took the file for a C string would lose what follows the first NUL.
    EXPECT_NE(std::find(bytes.begin(), bytes.end(), 0), bytes.end());
    SettingsStore store(folder.path());
    EXPECT_EQ(store.getStringForKey("k5", ""), text);
    EXPECT_EQ(store.getIntegerForKey("last", 0), 77);
}

TEST_F(SettingsStoreTest, ScrambledAndPlainEntriesAreSeparate) {
    SettingsStore store(folder.path());
    // The same key is held three ways: plain, under shift 12, and absent under shift 13. Writing
    // the shifted entry must not overwrite the plain 4, and a wrong shift gives the default
    // instead of a garbled number.
    store.setIntegerForKey("stingers", 4);
    store.setIntegerForKey("stingers", 12, 9);
    EXPECT_EQ(store.getIntegerForKey("stingers", 0), 4);
    EXPECT_EQ(store.getIntegerForKey("stingers", 12, 0), 9);
    EXPECT_EQ(store.getIntegerForKey("stingers", 13, -1), -1);
}

TEST_F(SettingsStoreTest, LookupsMatchWholeElementNamesOnly) {
    // The planted document names a-1 in a comment and in a processing instruction, and puts a-10
    // ahead of the real a-1. A plain text search would stop at one of these and miss the value 3.
    folder.writeScrambled("logo.jpg",
                          "<?xml version=\"1.0\"?>\n<userDefaultRoot><!--a-1-->text<a-10>7</a-10>"
                          "<?a-1 x?><a-1>3</a-1></userDefaultRoot>\n");
    SettingsStore store(folder.path());
    EXPECT_EQ(store.getIntegerForKey("a-1", 0), 3);
    EXPECT_EQ(store.getIntegerForKey("a-10", 0), 7);
    // This is a prefix of both element names, yet it matches neither, so the default comes back.
    EXPECT_EQ(store.getIntegerForKey("a-", 0), 0);
}

TEST_F(SettingsStoreTest, NumbersReadTheirPrefixWithoutOverflow) {
    // Parsing skips leading blanks, takes an optional sign and stops at the first character that
    // is no digit. Numbers too large for an int stop at INT_MAX or INT_MIN.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {" -5", -5}, {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN}, {"+8", 8},
    };
    SettingsStore store(folder.path());
    for (const Case& c : cases) {
        store.setStringForKey("n", c.text);
        // The default of -1 differs from each expected value, so text such as "abc" is seen to
        // read as 0: the default is for missing entries, not for entries without digits.
        EXPECT_EQ(store.getIntegerForKey("n", -1), c.value) << c.text;
    }
}

TEST_F(SettingsStoreTest, ControlCharactersAndBadBytesCannotSpoilTheFile) {
    {
        SettingsStore store(folder.path());
        // The explicit length of 6 keeps the NUL inside the string. The literals are split because
        // a hex escape takes in all hex digits that follow, so \x01 directly before b would become
        // a different escape.
        store.setStringForKey("myfacebookname", std::string("a\x01" "b\x00" "c\xFF", 6) + "d\x0B");
        store.setIntegerForKey("plays", 5);
        store.flush();
    }
    SettingsStore store(folder.path());
    EXPECT_EQ(store.getIntegerForKey("plays", 0), 5);
    // Control characters, which XML 1.0 does not allow, are dropped, while the invalid byte 0xFF
    // turns into the three-byte replacement character U+FFFD.
    EXPECT_EQ(store.getStringForKey("myfacebookname", ""), "abc\xEF\xBF\xBD" "d");
}

TEST_F(SettingsStoreTest, UnreadableSaveStartsFreshAndLaterSavesPersist) {
    // The length of 10 counts both NUL bytes, which a plain C string would cut off.
    folder.write("logo.jpg", std::string("\x00\x01garbage\x00", 10));
    {
        SettingsStore store(folder.path());
        EXPECT_EQ(store.getIntegerForKey("plays", -1), -1);
        store.setIntegerForKey("plays", 3);
        store.flush();
        EXPECT_FALSE(folder.exists("logox.jpg")) << "a damaged file is never kept as the previous save";
    }
    SettingsStore store(folder.path());
    EXPECT_EQ(store.getIntegerForKey("plays", 0), 3);
}

TEST_F(SettingsStoreTest, DamagedCurrentFileNeverReplacesAGoodPreviousSave) {
    const std::string good = "<?xml version=\"1.0\"?>\n<userDefaultRoot><plays>9</plays></userDefaultRoot>\n";
    folder.writeScrambled("logox.jpg", good);
    folder.write("logo.jpg", std::string("broken"));
    SettingsStore store(folder.path());
    store.flush();
    // The flush found a current file that could not be read. Keeping it as the previous save would
    // have destroyed the one good copy, so logox.jpg must still hold the old document.
    EXPECT_EQ(folder.decoded("logox.jpg"), good);
}

TEST_F(SettingsStoreTest, RestoreBackupReplacesTheCurrentSave) {
    folder.writeScrambled("logox.jpg",
                          "<?xml version=\"1.0\"?>\n<userDefaultRoot><plays>9</plays></userDefaultRoot>\n");
    SettingsStore store(folder.path());
    store.restoreBackupIfExists();
    // The restore acts on the store already open: its entries change in memory and the current
    // file becomes a byte copy of the backup.
    EXPECT_EQ(store.getIntegerForKey("plays", 0), 9);
    EXPECT_EQ(folder.bytes("logo.jpg"), folder.bytes("logox.jpg"));
}

TEST_F(SettingsStoreTest, RestoreBackupKeepsEverythingWhenThereIsNoUsableBackup) {
    for (bool garbageBackup : {false, true}) {
        // A folder for each round keeps the files of the first round out of the second.
        SaveFolder local;
        if (garbageBackup) {
            local.write("logox.jpg", std::string("not a save"));
        }
        SettingsStore store(local.path());
        store.setIntegerForKey("plays", 4);
        // With no logo.jpg there yet, this flush has nothing to keep, so the planted logox.jpg is
        // still in place when the restore runs.
        store.flush();
        const std::vector<unsigned char> current = local.bytes("logo.jpg");
        store.restoreBackupIfExists();
        EXPECT_EQ(store.getIntegerForKey("plays", 0), 4) << garbageBackup;
        EXPECT_EQ(local.bytes("logo.jpg"), current) << garbageBackup;
    }
}

TEST_F(SettingsStoreTest, CheckpointFlushNeverMakesAPreviousSave) {
    CheckpointStore store(folder.path());
    EXPECT_TRUE(folder.exists("UserDefaulc.xml"));
    store.setIntegerForKey("xmlenc", StoreScrambler::shiftForKey("xmlenc"), 1);
    store.flush();
    // The second flush is the one that matters, as it finds an earlier file which the settings
    // store would have kept.
    store.flush();
    EXPECT_TRUE(folder.exists("logo2.jpg"));
    EXPECT_FALSE(folder.exists("logo2x.jpg"));
    EXPECT_FALSE(folder.exists("logox.jpg"));
    EXPECT_FALSE(folder.exists("logo2.jpg.tmp"));
}

TEST_F(SettingsStoreTest, SaveFileIsIndentedXmlUnderTheSaveKey) {
    SettingsStore store(folder.path());
    store.setIntegerForKey("plays", 1);
    store.setIntegerForKey("wins", 2);
    store.flush();
    // Compares the whole decoded text, so a change in declaration, indentation, entry order or
    // final newline fails here.
    EXPECT_EQ(folder.decoded("logo.jpg"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n  <plays>1</plays>\n"
              "  <wins>2</wins>\n</userDefaultRoot>\n");
}

TEST_F(SettingsStoreTest, StoreStaysUsableWhenItsFolderCannotBeWritten) {
    // Neither directory in this path exists, and opening the store must not create them. The
    // entries then live in memory alone, and a failed flush or restore must not lose them.
    SettingsStore store(folder.file("missing/folder/"));
    EXPECT_FALSE(folder.exists("missing"));
    store.setIntegerForKey("plays", 6);
    store.flush();
    EXPECT_EQ(store.getIntegerForKey("plays", 0), 6);
    store.restoreBackupIfExists();
    EXPECT_EQ(store.getIntegerForKey("plays", 0), 6);
}

TEST_F(SettingsStoreTest, EntitiesInAHostileFileAreNotExpanded) {
    std::string doctype = "<!DOCTYPE userDefaultRoot [<!ENTITY a \"xxxxxxxxxxxxxxxx\">";
    // Defines ten entities, b to k, each made of ten references to the one before. With 16
    // characters in the first, a full expansion of k would give 16 times 10 to the power of 10, or
    // 160 billion characters.
    for (char name = 'b'; name <= 'k'; ++name) {
        const std::string previous(1, static_cast<char>(name - 1));
        doctype += std::string("<!ENTITY ") + name + " \"";
        for (int i = 0; i < 10; ++i) {
            doctype += "&" + previous + ";";
        }
        doctype += "\">";
    }
    doctype += "<!ENTITY file SYSTEM \"/etc/passwd\">]>";
    folder.writeScrambled("logo.jpg", "<?xml version=\"1.0\"?>\n" + doctype +
                                          "<userDefaultRoot><myfacebookname>&k;</myfacebookname>"
                                          "<myfullname>&file;</myfullname><plays>4</plays></userDefaultRoot>\n");
    SettingsStore store(folder.path());
    // The limit leaves open whether the value reads as the default or as unexpanded text; it rules
    // out expansion.
    EXPECT_LT(store.getStringForKey("myfacebookname", "").size(), 1000u);
    // On Unix systems the named file normally has an entry starting with "root:", so that text
    // would show that the external entity had been read.
    EXPECT_EQ(store.getStringForKey("myfullname", "").find("root:"), std::string::npos);
    store.setIntegerForKey("plays", 5);
    EXPECT_EQ(store.getIntegerForKey("plays", 0), 5);
}
