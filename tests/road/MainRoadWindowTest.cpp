// The main road played in a window as a player sees it: vorn-race without
// --headless on a private X display server, with sound missing as on most
// machines that run the tests.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "engine/Image.h"
#include "tests/road/XvfbServer.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kProgram = std::string(VORN_BINARY_DIR) + "/vorn-race";
// The run ends by itself back at the main menu; this bound only keeps a
// stuck run from hanging the test.
constexpr int kQuitFrame = 20000;
// The main menu's picture is taken this many frames after it shows.
constexpr int kShotDelay = 16;
// How far a colour channel may stray before a pixel counts as different,
// and the share of such pixels two pictures of one frame may have.
constexpr int kTolerance = 40;
constexpr double kDifferentShare = 0.02;

// Sanitizer builds check the window run for everything but leaks: the X11
// side of the video library keeps allocations in modules it unloads again,
// whose stacks no suppression can name (SDLWindowTest checks the window's
// own leaks).
const char kNoLeakCheck[] = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::string field(const std::string& json, const std::string& name) {
    std::smatch match;
    const std::regex pattern("\"" + name + "\": (\"[^\"]*\"|[^,}]*)");
    return std::regex_search(json, match, pattern) ? match[1].str() : std::string("(missing)");
}

bool readPicture(const std::string& path, engine::Image& picture) {
    const std::string bytes = testing_support::TempFolder::readText(path);
    return !bytes.empty() &&
           picture.initWithPNGData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The share of pixels whose colour differs clearly between the pictures.
double differentShare(const engine::Image& a, const engine::Image& b) {
    const std::vector<unsigned char>& left = a.getData();
    const std::vector<unsigned char>& right = b.getData();
    size_t different = 0;
    for (size_t i = 0; i + 3 < left.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(left[i + c] - right[i + c]) > kTolerance) {
                ++different;
                break;
            }
        }
    }
    return left.empty() ? 1.0 : static_cast<double>(different) / static_cast<double>(left.size() / 4);
}

// The share of pixels that are nearly black.
double darkShare(const engine::Image& picture) {
    const std::vector<unsigned char>& pixels = picture.getData();
    size_t dark = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) dark += pixels[i] < 16 && pixels[i + 1] < 16 && pixels[i + 2] < 16;
    return pixels.empty() ? 1.0 : static_cast<double>(dark) / static_cast<double>(pixels.size() / 4);
}

// What one run of the desktop program left: its exit status, output and report.
struct ProgramOutcome {
    int status = -1;
    std::string log;
    std::string report;
};

ProgramOutcome runProgram(const testing_support::TempFolder& folder, const std::string& name, const std::string& arguments,
               const std::string& environment = "") {
    const std::string log = folder.path(name + ".log");
    const std::string report = folder.path(name + ".json");
    const std::string command = environment + kProgram + arguments + " --save-dir " + folder.path(name) +
                                " --report " + report + " >" + log + " 2>&1";
    ProgramOutcome run;
    run.status = exitStatus(std::system(command.c_str()));
    run.log = testing_support::TempFolder::readText(log);
    run.report = testing_support::TempFolder::readText(report);
    return run;
}

// One test, since the window run plays the whole road in real time: a
// headless run finds the frame of the main menu and takes the picture a
// window should show then; the window run plays the road on Xvfb and takes
// its own picture of that frame.
TEST(MainRoadWindow, PlaysTheRoadShowingWhatTheGameDrawsAndSaysOnceThatThereIsNoSound) {
    if (!std::ifstream(kProgram)) GTEST_SKIP() << "vorn-race is not built in " << VORN_BINARY_DIR;
    if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    testing_support::TempFolder folder;
    const ProgramOutcome find = runProgram(folder, "find", " --headless --autoplay --frames 1000");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(find.log, match, std::regex("\\[autoplay\\] screen VornMenu at frame (\\d+)")))
        << find.log;
    const long shotFrame = std::stol(match[1].str()) + kShotDelay;
    const std::string shot = std::to_string(shotFrame);
    const ProgramOutcome reference = runProgram(folder, "reference",
                                     " --headless --autoplay --frames " + std::to_string(shotFrame + 1) +
                                         " --screenshot " + folder.path("reference.png") + " --at " + shot);

    XvfbServer server;
    ASSERT_TRUE(server.start(1280, 800)) << "Xvfb did not start";
    const std::string bound = folder.write("bound.txt", "at " + std::to_string(kQuitFrame) + " quit\n");
    const ProgramOutcome window = runProgram(folder, "window",
                                  " --autoplay --script " + bound + " --screenshot " + folder.path("window.png") +
                                      " --at " + shot,
                                  "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + server.display() + " " +
                                      kNoLeakCheck);
    server.stop();
    ASSERT_EQ(window.status, 0) << window.log;

    // The road, played to the results and back to the main menu.
    EXPECT_EQ(window.log.find("no window can be opened"), std::string::npos) << window.log;
    for (const char* screen : {"VornMenu", "LoadingLive", "LoadingScene", "WinnersVorn"}) {
        EXPECT_NE(window.log.find(std::string("[autoplay] screen ") + screen + " at frame"), std::string::npos)
            << window.log;
    }
    EXPECT_LT(std::stol(field(window.report, "frames")), kQuitFrame) << window.report;
    EXPECT_EQ(field(window.report, "state"), "\"finished\"") << window.report;
    EXPECT_EQ(field(window.report, "screen"), "\"VornMenu\"") << window.report;
    EXPECT_EQ(field(window.report, "plays"), "1") << window.report;

    // The window's picture of the main menu is what the game draws headless.
    engine::Image windowPicture;
    ASSERT_TRUE(readPicture(folder.path("window.png"), windowPicture)) << window.log;
    EXPECT_LT(darkShare(windowPicture), 0.5) << "the window's picture is black";
    engine::Image referencePicture;
    if (readPicture(folder.path("reference.png"), referencePicture)) {
        ASSERT_EQ(windowPicture.getWidth(), referencePicture.getWidth());
        ASSERT_EQ(windowPicture.getHeight(), referencePicture.getHeight());
        EXPECT_LT(darkShare(referencePicture), 0.5);
        EXPECT_LT(differentShare(windowPicture, referencePicture), kDifferentShare) << "frame " << shotFrame;
    } else {
        ADD_FAILURE() << "no headless picture to compare with\n" << reference.log;
    }

    // Without a sound card the program says so once; the sound libraries' own
    // complaints and the engine's debug lines stay off the output.
    const size_t noSound = window.log.find("vorn-race: no audio device");
    if (noSound != std::string::npos) {
        EXPECT_EQ(window.log.find("vorn-race: no audio device", noSound + 1), std::string::npos) << window.log;
    }
    EXPECT_EQ(window.log.find("ALSA"), std::string::npos) << window.log;
    EXPECT_EQ(window.log.find("[engine]"), std::string::npos) << window.log;
}

}  // namespace
