/*
 * Supplies the text of a small complete track, with the ground, the label and the last shapes open
 * to change.
 */
#include "tests/tracks/TrackFixture.h"

const char* const TrackFixture::kGround =
    "M 0,2000 L 0,800 L 160,800 L 160,1840 L 8000,1840 L 8000,800 L 8160,800 L 8160,2000 Z";

const char* const TrackFixture::kGoal =
    "<rect id=\"goal\" x=\"5200\" y=\"1760\" width=\"20\" height=\"20\" game_data=\"object=goal\"/>\n";

std::string TrackFixture::text(const std::string& ground, const std::string& extra, const std::string& label) {
    // The two namespace declarations are needed so that the XML parser recognises the prefixes,
    // which TrackDrawing looks up as part of the attribute names.
    return "<?xml version=\"1.0\"?>\n"
           "<svg xmlns:sodipodi=\"urn:a\" xmlns:inkscape=\"urn:b\" width=\"8160\" height=\"2000\">\n"
           "<g inkscape:label=\"" + label + "\">\n"
           "<path id=\"ground\" d=\"" + ground + "\" game_data=\"object=texturedpath_grass\"/>\n"
           "<path id=\"start\" sodipodi:type=\"arc\" sodipodi:cx=\"720\" sodipodi:cy=\"1816\" sodipodi:rx=\"20\" "
           "sodipodi:ry=\"20\" physics=\"type=dynamic\" game_data=\"object=heroround\"/>\n"
           "<rect id=\"boost\" x=\"2000\" y=\"1804\" width=\"20\" height=\"20\" game_data=\"object=boost_-45\"/>\n" +
           extra + "</g>\n</svg>\n";
}

std::string TrackFixture::replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // Without a match the text comes back unchanged, so a misspelt piece makes a test run on the
    // normal track.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
