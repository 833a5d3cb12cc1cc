/*
 * Starts Xvfb as a child process and learns its display number through a pipe. start() spawns the
 * server with the pipe's writing end, waits for the number and builds the DISPLAY value from it;
 * stop() ends the child and is also the way out of a failed start. pid_ is above zero only while
 * there is a child to stop.
 */
#include "tests/road/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

const char kProgram[] = "/usr/bin/Xvfb";
// How long the server may take to come up.
constexpr int kStartMilliseconds = 20000;

// The display number the server writes to the pipe once it takes clients.
std::string readDisplayNumber(int fd) {
    // Only a number closed by a newline counts: "3\n" gives "3", while a timeout or an end of the
    // pipe before the newline gives an empty string. The time limit applies to each byte anew.
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, kStartMilliseconds) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return c == '\n' ? number : std::string();
}

}  // namespace

XvfbServer::~XvfbServer() { stop(); }

bool XvfbServer::installed() { return access(kProgram, X_OK) == 0; }

bool XvfbServer::start(int width, int height) {
    int ends[2];
    if (pid_ > 0 || pipe(ends) != 0) return false;
    // Only the writing end goes to the server.
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {kProgram, "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                          std::to_string(width) + "x" + std::to_string(height) + "x24",
                                          "-nolisten", "tcp"};
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which must stay unchanged until the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, kProgram, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy open, the pipe would not end when the server exits early, and the read would
    // wait out its time limit.
    close(ends[1]);
    if (spawned != 0) pid_ = -1;
    const std::string number = spawned == 0 ? readDisplayNumber(ends[0]) : std::string();
    close(ends[0]);
    if (number.empty()) {
        stop();
        return false;
    }
    display_ = ":" + number;
    return true;
}

void XvfbServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Collects the child's exit status, so no zombie process stays behind.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
