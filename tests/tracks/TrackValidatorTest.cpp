/*
 * Runs the validator on small drawings built from text. Two valid tracks must yield no problems at
 * all, and a table of tracks, mostly made by one edit to the valid one, must each yield a problem
 * with the expected rule name. Coordinates in the drawings are 40 to the metre with y growing
 * downwards, so the flat ground at y = 1840 is the surface at 4 m.
 */
#include "tests/tracks/TrackFixture.h"
#include "tests/tracks/TrackValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGround = TrackFixture::kGround;
const std::string kGoal = TrackFixture::kGoal;

std::string track(const std::string& ground, const std::string& extra = "",
                  const std::string& label = "physics:track") {
    return TrackFixture::text(ground, extra, label);
}

std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    return TrackFixture::replaced(text, from, to);
}

// Row 1 of the level table supplies the camera's rectangle and the grass theme, so the drawings
// have to fit that level. A failed load is recorded but does not stop the validation. The problems
// are returned by value, as the drawing they refer to ends with this function.
std::vector<std::string> problemsOf(const std::string& text) {
    TrackDrawing drawing;
    EXPECT_TRUE(drawing.loadText(text));
    return TrackValidator(drawing, *LevelTable::shared().level(1)).problems();
}

// Comparing joined text with "" makes a failing test print the unexpected problems themselves.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(TrackValidator, AcceptsASmallRaceableTrack) {
    EXPECT_EQ(joined(problemsOf(track(kGround, kGoal))), "");
}

TEST(TrackValidator, AcceptsABridgeOverADitch) {
    // Ground at 4 m, a ditch from 60 m to 75.6 m; the box gives 10 planks from 60.3 m.
    std::string ground = replaced(kGround, "L 8000,1840",
                                  "L 2400,1840 L 2400,1860 L 2472,1888 L 2952,1888 L 3024,1860 L 3024,1840 "
                                  "L 8000,1840");
    std::string bridge = "<rect id=\"bridge\" x=\"2412\" y=\"1805.9\" width=\"312\" height=\"20\" "
                         "game_data=\"object=bridge\"/>\n";
    EXPECT_EQ(joined(problemsOf(track(ground, std::string(kGoal) + bridge))), "");
}

// One faulty drawing: name becomes part of the test's name, and rule is the text expected before
// the colon of a problem line.
struct BrokenTrack {
    const char* name;
    std::string text;
    const char* rule;
};

class TrackValidatorFindsFaults : public ::testing::TestWithParam<BrokenTrack> {};

// Other problems are allowed beside the expected one, because one edit can break several rules: a
// hill that is too high may also be too steep.
TEST_P(TrackValidatorFindsFaults, NamesTheBrokenRule) {
    std::vector<std::string> problems = problemsOf(GetParam().text);
    bool named = false;
    // Searching backwards from position 0 can match only there, so this asks whether the line
    // starts with the rule name.
    for (const std::string& line : problems) named |= line.rfind(std::string(GetParam().rule) + ":", 0) == 0;
    EXPECT_TRUE(named) << "expected a \"" << GetParam().rule << "\" problem, got:\n" << joined(problems);
}

// A complete, dynamic start object, so that the number of starts is what breaks the rule.
const std::string kSecondStart =
    "<path id=\"start2\" sodipodi:type=\"arc\" sodipodi:cx=\"900\" sodipodi:cy=\"1816\" sodipodi:rx=\"20\" "
    "sodipodi:ry=\"20\" physics=\"type=dynamic\" game_data=\"object=heroround\"/>\n";

// Some of the numbers: SurfaceTooHigh peaks at y = 1200, which is 16 m above the 4 m ground and
// past the limit of 18 m. SteepClimb rises 3.5 m over 2.5 m, or 1.4 per metre. PointsTooClose puts
// two points 0.1 m and 0.05 m apart. BridgeOnFlatGround reuses the box of the accepted bridge, but
// without a ditch the ground reaches into the planks. RelativeCommand expects "path", a rule that
// comes from the drawing's own problems. The names must be unique and alphanumeric for GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Faults, TrackValidatorFindsFaults,
    ::testing::Values(
        BrokenTrack{"SecondStart", track(kGround, kGoal + kSecondStart), "start"},
        BrokenTrack{"StaticStart", replaced(track(kGround, kGoal), "type=dynamic", "type=static"), "start"},
        BrokenTrack{"NoGoal", track(kGround), "goal"},
        BrokenTrack{"GoalBehindStart", replaced(track(kGround, kGoal), "x=\"5200\"", "x=\"400\""), "goal"},
        BrokenTrack{"BoostPushingBack", replaced(track(kGround, kGoal), "boost_-45", "boost_45"), "boost"},
        BrokenTrack{"BoostWithoutAngle", replaced(track(kGround, kGoal), "boost_-45", "boost"), "boost"},
        BrokenTrack{"BoostUnderground", replaced(track(kGround, kGoal), "y=\"1804\"", "y=\"1900\""), "boost"},
        BrokenTrack{"CrossingOutline",
                    track(replaced(kGround, "L 8000,1840", "L 4000,1840 L 4400,1700 L 4200,1700 L 4600,1840 L 8000,1840"),
                          kGoal),
                    "intersect"},
        BrokenTrack{"PointsTooClose", track(replaced(kGround, "L 8000,1840", "L 4000,1840 L 4004,1842 L 8000,1840"), kGoal),
                    "apart"},
        BrokenTrack{"CurveSamplesTooClose",
                    track(replaced(kGround, "L 8000,1840", "L 4000,1840 C 4030,1840 4050,1830 4080,1830 L 8000,1830"),
                          kGoal),
                    "apart"},
        BrokenTrack{"OpenOutline", track(replaced(kGround, " Z", ""), kGoal), "closed"},
        BrokenTrack{"NoRightWall", track(replaced(kGround, "L 8000,800 L 8160,800", ""), kGoal), "wall"},
        BrokenTrack{"SurfaceTooHigh",
                    track(replaced(kGround, "L 8000,1840", "L 3000,1840 C 3400,1840 3600,1200 4000,1200 "
                                                           "C 4400,1200 4600,1840 5000,1840 L 8000,1840"),
                          kGoal),
                    "height"},
        BrokenTrack{"SteepClimb",
                    track(replaced(kGround, "L 8000,1840", "L 3000,1840 L 3100,1700 L 3300,1700 L 3400,1840 L 8000,1840"),
                          kGoal),
                    "climb"},
        BrokenTrack{"GapInTerrain",
                    track("M 0,2000 L 0,800 L 160,800 L 160,1840 L 2400,1840 L 2400,2000 Z",
                          kGoal + ("<path id=\"ground2\" d=\"M 2800,2000 L 2800,1840 L 8000,1840 "
                                              "L 8000,800 L 8160,800 L 8160,2000 Z\" "
                                              "game_data=\"object=texturedpath_grass\"/>\n")),
                    "terrain"},
        BrokenTrack{"OutsidePhysicsLayer", track(kGround, kGoal, "scenery"), "layer"},
        BrokenTrack{"SolidCloud",
                    track(kGround, kGoal + ("<rect id=\"c\" x=\"3000\" y=\"1000\" width=\"80\" "
                                                       "height=\"40\" game_data=\"object=cloud\"/>\n")),
                    "kind"},
        BrokenTrack{"DecorationWithoutFrame",
                    track(kGround, kGoal + ("<rect id=\"d\" x=\"3000\" y=\"1800\" width=\"20\" "
                                                       "height=\"20\" game_data=\"object=spritebg_0\"/>\n")),
                    "decoration"},
        BrokenTrack{"BridgeOnFlatGround",
                    track(kGround, kGoal + ("<rect id=\"b\" x=\"2412\" y=\"1805.9\" width=\"312\" "
                                                       "height=\"20\" game_data=\"object=bridge\"/>\n")),
                    "bridge"},
        BrokenTrack{"WrongTheme", replaced(track(kGround, kGoal), "texturedpath_grass", "texturedpath_beach"),
                    "terrain"},
        BrokenTrack{"RelativeCommand", track(replaced(kGround, "L 8000,1840", "l 100,0 L 8000,1840"), kGoal),
                    "path"}),
    [](const ::testing::TestParamInfo<BrokenTrack>& info) { return std::string(info.param.name); });

}  // namespace
