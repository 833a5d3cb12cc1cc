/*
 * Feeds property lists to the reader as bytes and as files, and checks both the tree of values it
 * builds and its refusal of malformed input. The two helpers wrap a body in the usual XML header
 * and turn it into bytes, so each test states only the part it is about. The last tests need no
 * reader: they check how a single value converts between types, falls back to the caller's default
 * and grows into a container.
 */
#include "engine/PlistReader.h"

#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::PlistReader;
using engine::Value;

std::vector<unsigned char> bytes(const std::string& text) { return std::vector<unsigned char>(text.begin(), text.end()); }

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

class PlistReaderTest : public ::testing::Test {
protected:
    // The switch is global. The lists refused on purpose would otherwise clutter the test output,
    // and TearDown turns logging back on for the tests that follow.
    void SetUp() override { engine::setLogToStderr(false); }
    void TearDown() override { engine::setLogToStderr(true); }
};

TEST_F(PlistReaderTest, ReadsEveryTypeNestedWithKeysInOrder) {
    Value root;
    ASSERT_TRUE(PlistReader::readData(bytes(plist(R"(<dict>
      <key>frames</key>
      <dict>
        <key>car1.png</key>
        <dict>
          <key>frame</key><string>{{2,3},{40,20}}</string>
          <key>rotated</key><true/>
          <key>trimmed</key><false/>
        </dict>
      </dict>
      <key>maxParticles</key><integer>-250</integer>
      <key>angle</key><real>90.5</real>
      <key>list</key><array><integer>1</integer><string> two </string><array/><dict/></array>
      <key>empty</key><string></string>
    </dict>)")),
                                      root));
    ASSERT_TRUE(root.isDict());
    ASSERT_EQ(root.size(), 5u);
    EXPECT_EQ(root.asDict()[0].first, "frames");
    EXPECT_EQ(root.asDict()[4].first, "empty");
    const Value& car = root["frames"]["car1.png"];
    EXPECT_EQ(car["frame"].asString(), "{{2,3},{40,20}}");
    EXPECT_EQ(car["rotated"].type(), Value::Type::Bool);
    EXPECT_TRUE(car["rotated"].asBool());
    // The fallback is true, so a false result can only come from the stored value.
    EXPECT_FALSE(car["trimmed"].asBool(true));
    EXPECT_EQ(root["maxParticles"].type(), Value::Type::Integer);
    EXPECT_EQ(root["maxParticles"].asInt(), -250);
    EXPECT_EQ(root["angle"].type(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(root["angle"].asDouble(), 90.5);
    const Value& list = root["list"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.at(0).asInt(), 1);
    // The blanks around the text belong to the string and must survive.
    EXPECT_EQ(list.at(1).asString(), " two ");
    EXPECT_TRUE(list.at(2).isArray());
    EXPECT_TRUE(list.at(3).isDict());
    // An index past the end gives a null value and no failure, just as a missing key does below.
    EXPECT_TRUE(list.at(4).isNull());
    // An empty element is still a string, which sets it apart from a key that is absent.
    EXPECT_TRUE(root["empty"].isString());
    EXPECT_TRUE(root["missing"].isNull());
}

TEST_F(PlistReaderTest, RejectsBrokenLists) {
    // In order: a value without a key, a key without a value, a key inside an array, a number with
    // trailing letters, a number that is only letters, an unknown tag, two root values, no root
    // value, and a tag inside a string.
    const char* bodies[] = {
        "<dict><string>no key</string></dict>",
        "<dict><key>a</key></dict>",
        "<array><key>a</key><string>x</string></array>",
        "<dict><key>n</key><integer>12abc</integer></dict>",
        "<dict><key>n</key><real>fast</real></dict>",
        "<dict><key>x</key><color>red</color></dict>",
        "<string>a</string><string>b</string>",
        "",
        "<dict><key>a</key><string>x<b/></string></dict>",
    };
    for (const char* body : bodies) {
        Value root;
        EXPECT_FALSE(PlistReader::readData(bytes(plist(body)), root)) << body;
    }
    Value root;
    EXPECT_FALSE(PlistReader::readData(bytes("<plist><dict>"), root));
}

TEST_F(PlistReaderTest, EveryTruncatedListIsRefused) {
    std::string full = plist("<dict><key>a</key><array><real>1.5</real><true/></array><key>b</key><string>x</string></dict>");
    // The list is complete at the closing tag, and the newline that plist() puts after it is not
    // needed. Counting up to the full size would include a prefix that is rightly accepted.
    size_t end = full.rfind("</plist>") + std::string("</plist>").size();
    // Runs from empty input up to a closing tag that lacks only its last character.
    for (size_t length = 0; length < end; ++length) {
        Value root;
        EXPECT_FALSE(PlistReader::readData(bytes(full.substr(0, length)), root)) << length;
    }
    Value root;
    EXPECT_TRUE(PlistReader::readData(bytes(full), root));
}

TEST_F(PlistReaderTest, ReadsFilesAndFailsForMissingOnes) {
    testing_support::TempFolder folder;
    std::string path = folder.write("p.plist", plist("<dict><key>duration</key><real>-1</real></dict>"));
    Value root;
    ASSERT_TRUE(PlistReader::readFile(path, root));
    EXPECT_FLOAT_EQ(root["duration"].asFloat(), -1.0f);
    EXPECT_FALSE(PlistReader::readFile(folder.path("none.plist"), root));
}

TEST(ValueTest, ConvertsBetweenScalars) {
    struct Case {
        Value value;
        bool asBool;
        long long asInteger;
        double asDouble;
        std::string asString;
    };
    // The numeric fallback is -9, so the last row shows that "false" is a valid bool but not a
    // number, while "0" reads as a real 0. 2.75 is cut to 2 as an integer and printed with six
    // decimals.
    const Case cases[] = {
        {Value(true), true, 1, 1.0, "true"},
        {Value(7), true, 7, 7.0, "7"},
        {Value(2.75), true, 2, 2.75, "2.750000"},
        {Value("42"), true, 42, 42.0, "42"},
        {Value("0"), false, 0, 0.0, "0"},
        {Value("false"), false, -9, -9.0, "false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asInteger(-9), c.asInteger) << c.asString;
        EXPECT_DOUBLE_EQ(c.value.asDouble(-9.0), c.asDouble) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    EXPECT_EQ(Value().asInt(5), 5);
    // 1e30 is a finite number but far outside the range of an int, so the fallback is returned.
    EXPECT_EQ(Value(1e30).asInt(3), 3);
    // Floats a float cannot hold read as the fallback.
    EXPECT_FLOAT_EQ(Value(1e300).asFloat(3), 3);
    EXPECT_FLOAT_EQ(Value("nan").asFloat(3), 3);
    EXPECT_FLOAT_EQ(Value("-inf").asFloat(3), 3);
    // The same size does fit a float, whose limit is about 3.4e38, so no fallback is used.
    EXPECT_FLOAT_EQ(Value("1e30").asFloat(3), 1e30f);
    EXPECT_EQ(Value(Value::Array()).asString("none"), "none");
}

TEST(ValueTest, BuildsContainersAndReplacesKeys) {
    Value dict;
    dict.set("b", Value(1));
    dict.set("a", Value(2));
    // Setting a key again replaces its value in place: "b" stays first and the size stays 2.
    dict.set("b", Value(3));
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.asDict()[0].first, "b");
    EXPECT_EQ(dict["b"].asInt(), 3);
    // Appending to a dictionary has no effect, whereas appending to a null value, as done below,
    // turns it into an array.
    dict.append(Value(4));
    EXPECT_EQ(dict.size(), 2u);

    Value list;
    list.append(Value("x"));
    EXPECT_TRUE(list.isArray());
    EXPECT_EQ(list.at(0).asString(), "x");
    // Looking up a key in an array finds nothing, even though the array holds that same text as an
    // element.
    EXPECT_EQ(list.find("x"), nullptr);
}

}  // namespace
