/*
 * Feeds small XML documents to SAXParser and compares the callbacks it makes with a flat list of
 * strings. Most tests go through parse(), which builds a new parser, attaches the fixture's
 * EventLog and hands over the bytes; the log then holds start tags, end tags and text in order of
 * arrival. Tests that need another encoding, a file on disk or no delegate build the parser
 * themselves.
 */
#include "engine/SAXParser.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SAXDelegate.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every event as one line: "<name a=v ...", "/name", "'text'".
class EventLog : public engine::SAXDelegate {
public:
    void startElement(const std::string& name, const Attributes& attributes) override {
        std::string line = "<" + name;
        for (const auto& attribute : attributes) line += " " + attribute.first + "=" + attribute.second;
        events.push_back(line);
    }
    void endElement(const std::string& name) override { events.push_back("/" + name); }
    // Text may arrive in several pieces, so a piece that follows text is inserted before the
    // closing quote: 'one ' and then 'two' become 'one two'. The first character is enough to tell
    // text from tags, because tag events start with an angle bracket or a slash.
    void textHandler(const std::string& text) override {
        if (!events.empty() && events.back()[0] == '\'') {
            events.back().insert(events.back().size() - 1, text);
            return;
        }
        events.push_back("'" + text + "'");
    }

    std::vector<std::string> events;
};

class SAXParserTest : public ::testing::Test {
protected:
    // The setting belongs to the engine, not to the fixture, so TearDown turns it back on for
    // later tests.
    void SetUp() override { engine::setLogToStderr(false); }
    void TearDown() override { engine::setLogToStderr(true); }

    bool parse(const std::string& xml) {
        engine::SAXParser parser;
        EXPECT_TRUE(parser.init("UTF-8"));
        parser.setDelegator(&delegate);
        return parser.parseData(xml.data(), xml.size());
    }

    EventLog delegate;
};

TEST_F(SAXParserTest, NamesAndAttributesAsWrittenInDocumentOrder) {
    ASSERT_TRUE(parse("<?xml version=\"1.0\"?>"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"urn:vorn-race:drawing-labels\" "
                      "width=\"480\"><g inkscape:label=\"physics:ground\" id=\"g1\" b=\"2\" a=\"1\">"
                      "<path d=\"M 0,0\"/></g></svg>"));
    std::vector<std::string> expected = {
        "<svg xmlns=http://www.w3.org/2000/svg xmlns:inkscape=urn:vorn-race:drawing-labels width=480",
        "<g inkscape:label=physics:ground id=g1 b=2 a=1",
        "<path d=M 0,0",
        "/path",
        "/g",
        "/svg",
    };
    EXPECT_EQ(delegate.events, expected);
}

TEST_F(SAXParserTest, TextCdataAndPredefinedReferences) {
    // References are decoded once: &amp;#38; becomes the literal text &#38; and stays so. The
    // CDATA content joins the text before it because no tag event lies between them.
    ASSERT_TRUE(parse("<a t=\"x &amp; y &#38; &lt;&amp;#38;\">one &lt;two&gt; &#65;<![CDATA[<raw>]]></a>"));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"<a t=x & y & <&#38;", "'one <two> A<raw>'", "/a"}));
}

TEST_F(SAXParserTest, MalformedDocumentsFail) {
    const char* documents[] = {
        "<a><b></a>", "<a>", "", "not xml at all", "<a x=\"1\" x=\"2\"/>", "<a>&undefined;</a>",
    };
    for (const char* xml : documents) {
        // A new log and parser per document keep a failed parse from affecting the next case.
        EventLog fresh;
        engine::SAXParser parser;
        parser.setDelegator(&fresh);
        EXPECT_FALSE(parser.parseData(xml, std::string(xml).size())) << xml;
    }
}

TEST_F(SAXParserTest, DeclaredEntitiesAreNeverExpanded) {
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY lol \"lol\">"
                       "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                       "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                       "<a>&lol3;</a>";
    // The result is ignored, so the test holds whether the parser rejects the document or drops
    // the reference. Full expansion would give 10 x 10 = 100 copies of lol; an unexpanded &lol3;
    // passed on as text would be caught too.
    parse(bomb);
    for (const std::string& event : delegate.events) EXPECT_EQ(event.find("lol"), std::string::npos) << event;
}

TEST_F(SAXParserTest, ExternalEntitiesAreNotLoaded) {
    testing_support::TempFolder folder;
    std::string secret = folder.write("secret.txt", "TOPSECRET");
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret +
                      "\">]><a>&x;</a>";
    parse(xml);
    for (const std::string& event : delegate.events) EXPECT_EQ(event.find("TOPSECRET"), std::string::npos);
}

TEST_F(SAXParserTest, ParsesFilesThroughFileUtils) {
    testing_support::TempFolder folder;
    std::string path = folder.write("doc.xml", "<root k=\"v\"/>");
    engine::SAXParser parser;
    parser.setDelegator(&delegate);
    ASSERT_TRUE(parser.parseFile(path));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"<root k=v", "/root"}));
    EXPECT_FALSE(parser.parseFile(folder.path("missing.xml")));
}

TEST_F(SAXParserTest, ForcedEncodingIsDecodedToUTF8) {
    engine::SAXParser parser;
    ASSERT_TRUE(parser.init("ISO-8859-1"));
    parser.setDelegator(&delegate);
    // Byte E9 must come out as C3 A9 and BD as C2 BD. The document declares no encoding, so the
    // one given to init() decides.
    const std::string latin1 = "<a n=\"\xe9\">\xbd</a>";
    ASSERT_TRUE(parser.parseData(latin1.data(), latin1.size()));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"<a n=\xc3\xa9", "'\xc2\xbd'", "/a"}));
}

TEST_F(SAXParserTest, UnknownEncodingIsRefused) {
    engine::SAXParser parser;
    EXPECT_FALSE(parser.init("NO-SUCH-ENCODING"));
    EXPECT_TRUE(parser.init(""));
}

TEST_F(SAXParserTest, ParsesWithoutDelegate) {
    engine::SAXParser parser;
    const std::string xml = "<a><b/></a>";
    EXPECT_TRUE(parser.parseData(xml.data(), xml.size()));
}

}  // namespace
