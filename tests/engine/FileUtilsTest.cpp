/*
 * Checks how file names turn into full paths and how files are read, using a temporary folder as
 * the resource root. Relative names go below that root, absolute ones stay as they are, and an
 * optional resolver may rewrite a name first. Reads report success through the return value and
 * always replace the contents of the output vector. Each test has its own FileUtils, so roots and
 * resolvers do not carry over; the log settings are global and are restored after use.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

using engine::FileLookup;
using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke failures that are logged; TearDown turns the output back on.
        engine::setLogToStderr(false);
        files.setResourceRoot(folder.path("content"));
    }
    void TearDown() override { engine::setLogToStderr(true); }

    testing_support::TempFolder folder;
    FileUtils files;
};

TEST_F(FileUtilsTest, FoldersAlwaysEndWithSlash) {
    files.setWritablePath("/tmp/saves");
    EXPECT_EQ(files.getWritablePath(), "/tmp/saves/");
    files.setWritablePath("/tmp/saves/");
    EXPECT_EQ(files.getWritablePath(), "/tmp/saves/");
    // An empty path selects a default folder. Only its form is checked, absolute and ending in a
    // slash.
    files.setWritablePath("");
    EXPECT_TRUE(FileUtils::isAbsolutePath(files.getWritablePath()));
    EXPECT_EQ(files.getWritablePath().back(), '/');
    EXPECT_EQ(files.getResourceRoot(), folder.path("content/"));
}

TEST_F(FileUtilsTest, FullPathIsBelowResourceRootUnlessAbsolute) {
    EXPECT_EQ(files.fullPathForFilename("vorn1.svg"), folder.path("content/vorn1.svg"));
    EXPECT_EQ(files.fullPathForFilename("/etc/hosts"), "/etc/hosts");
    // An empty name stays empty and does not turn into the resource root.
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, RelativeFoldersAreMadeAbsoluteOnce) {
    folder.write("content/sub/a.fnt", "x");
    // With a null buffer getcwd allocates the result, which is freed below.
    char* current = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    // Both folders are given while the temporary folder is the current one and are made absolute
    // right then, so the later change of directory cannot move them.
    files.setResourceRoot("content/sub");
    files.setWritablePath("saves");
    std::string fullPath = files.fullPathForFilename("a.fnt");
    std::vector<unsigned char> data;
    bool read = files.getFileData(fullPath, data);
    // Goes back before the path checks. The steps since the change of directory don't use ASSERT,
    // which could return early and leave the process in the wrong folder.
    EXPECT_EQ(::chdir(current), 0);
    std::free(current);
    EXPECT_EQ(files.getResourceRoot(), folder.path("content/sub/"));
    EXPECT_EQ(files.getWritablePath(), folder.path("saves/"));
    EXPECT_EQ(fullPath, folder.path("content/sub/a.fnt"));
    EXPECT_TRUE(read);
    EXPECT_TRUE(files.isFileExist(fullPath));
}

TEST_F(FileUtilsTest, RelativeFileJoinsTheOtherFilesFolder) {
    struct Case {
        const char* name;
        const char* relativeTo;
        std::string expected;
    };
    // The result takes the folder of the second path. If that path is relative, it is placed below
    // the resource root first: "maps/sky.tmx" leads to content/maps/tiles.png, and "atlas.plist",
    // having no folder, to content/ itself.
    const Case cases[] = {
        {"sheet.png", "/data/atlas/sheet.plist", "/data/atlas/sheet.png"},
        {"page.png", "/font.fnt", "/page.png"},
        {"sheet.png", "atlas.plist", folder.path("content/sheet.png")},
        {"tiles.png", "maps/sky.tmx", folder.path("content/maps/tiles.png")},
    };
    for (const Case& c : cases) EXPECT_EQ(files.fullPathFromRelativeFile(c.name, c.relativeTo), c.expected) << c.name;
}

TEST_F(FileUtilsTest, ResolverRewritesNamesInEveryLookup) {
    std::vector<FileLookup> asked;
    files.setLookupResolver([&asked](const std::string& name, FileLookup lookup) {
        asked.push_back(lookup);
        std::string hd = name;
        // Inserts before the last dot, so "b.png" becomes "b-hd.png"; every name looked up here
        // has a dot.
        hd.insert(hd.rfind('.'), "-hd");
        return hd;
    });
    folder.write("content/trophy-hd.png", "big");

    EXPECT_EQ(files.fullPathForFilename("trophy.png"), folder.path("content/trophy-hd.png"));
    EXPECT_EQ(files.fullPathFromRelativeFile("b.png", "/x/a.plist"), "/x/b-hd.png");
    std::vector<unsigned char> data;
    ASSERT_TRUE(files.getFileData("trophy.png", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "big");
    // One entry per call: reading a file asks the resolver once, as FileData, so the name is not
    // rewritten twice.
    EXPECT_EQ(asked, (std::vector<FileLookup>{FileLookup::FullPath, FileLookup::RelativeFile, FileLookup::FileData}));
}

TEST_F(FileUtilsTest, NameResolverAppliesToAllLookupsAndCanBeCleared) {
    files.setNameResolver([](const std::string& name) { return "other-" + name; });
    EXPECT_EQ(files.fullPathForFilename("a.png"), folder.path("content/other-a.png"));
    // A null resolver switches the rewriting off again.
    files.setNameResolver(nullptr);
    EXPECT_EQ(files.fullPathForFilename("a.png"), folder.path("content/a.png"));
}

TEST_F(FileUtilsTest, GetFileDataReadsBinaryWithItsLength) {
    // The zero bytes would cut the data short if it were handled as a C string.
    std::vector<unsigned char> bytes = {'a', 0, 'b', 0xff, 0, '\n'};
    std::string path = folder.write("content/blob.bin", bytes);
    std::vector<unsigned char> read;
    ASSERT_TRUE(files.getFileData(path, read));
    EXPECT_EQ(read, bytes);
    // The same vector is reused, so the match also shows that a read replaces the old bytes and
    // does not append.
    ASSERT_TRUE(files.getFileData("blob.bin", read));
    EXPECT_EQ(read, bytes);
}

TEST_F(FileUtilsTest, GetFileDataFailsAndLogsForMissingEmptyNameOrFolder) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string&, const std::string& line) { lines.push_back(line); });
    // Filled beforehand to show that a failed read empties the vector.
    std::vector<unsigned char> read = {1, 2, 3};
    EXPECT_FALSE(files.getFileData("missing.png", read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(files.getFileData("", read));
    EXPECT_FALSE(files.getFileData(folder.path(), read));
    // The sink refers to the local list, so it is removed before the list goes out of scope.
    engine::setLogSink(nullptr);
    // One line for each of the three failures.
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(FileUtilsTest, FileOverTheGivenLimitIsRefusedUnread) {
    folder.write("content/six.bin", "123456");
    std::vector<unsigned char> read = {9};
    EXPECT_FALSE(files.getFileData("six.bin", read, 5));
    EXPECT_TRUE(read.empty());
    // The limit is inclusive: 6 bytes pass a limit of 6 and are refused at 5.
    EXPECT_TRUE(files.getFileData("six.bin", read, 6));
    EXPECT_EQ(read.size(), 6u);
}

TEST_F(FileUtilsTest, EmptyFileReadsAsNoBytes) {
    folder.write("content/empty.txt", "");
    std::vector<unsigned char> read = {9};
    // An empty file is a success, so a caller has to tell it from a failure by the return value
    // and not by the size.
    EXPECT_TRUE(files.getFileData("empty.txt", read));
    EXPECT_TRUE(read.empty());
}

TEST_F(FileUtilsTest, IsFileExistOnlyForRegularFiles) {
    std::string path = folder.write("content/here.txt", "x");
    EXPECT_TRUE(files.isFileExist(path));
    EXPECT_TRUE(files.isFileExist("here.txt"));
    EXPECT_FALSE(files.isFileExist("gone.txt"));
    // A folder exists on disk but does not count as a file.
    EXPECT_FALSE(files.isFileExist(folder.path("content")));
    EXPECT_FALSE(files.isFileExist(""));
}

TEST(FileUtilsShared, IsOneInstance) { EXPECT_EQ(FileUtils::shared(), FileUtils::shared()); }

}  // namespace
