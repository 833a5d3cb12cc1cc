/*
 * Controls a redis-server child process for tests. start finds the program on PATH, picks a port
 * once, spawns the server and polls it with PING until it answers. stop kills and reaps the child
 * but keeps the port, so a later start brings the server back at the same address. The process id
 * ties these together: it is positive only while there is a child to stop.
 */
#include "tests/host/RedisServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program; it passes the test's environment on to the server.
extern char** environ;

namespace {

// Port and address must be in network byte order, hence htons and htonl.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

RedisServerProcess::RedisServerProcess(std::vector<std::string> extraArguments)
    : extraArguments_(std::move(extraArguments)) {}

RedisServerProcess::~RedisServerProcess() { stop(); }

std::string RedisServerProcess::serverProgram() { return findProgram("redis-server"); }

// Walks the folders in order, so the first executable match wins, as in a shell. Two usual folders
// stand in when PATH is not set.
std::string RedisServerProcess::findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/usr/sbin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::string();
}

// Binding to port 0 makes the system choose a free port, which getsockname then reads back. The
// socket is closed so that the server can bind the number itself; 0 means failure.
int RedisServerProcess::freeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

bool RedisServerProcess::start() {
    std::string program = serverProgram();
    if (program.empty() || pid_ > 0) return false;
    if (port_ == 0) port_ = freeLoopbackPort();
    std::string port = std::to_string(port_);
    // An empty save rule and no append-only log keep data off the disk. Without daemonizing, the
    // server stays our direct child, so pid_ is the process to kill and wait for.
    std::vector<std::string> args = {program, "--port", port, "--bind", "127.0.0.1", "--save", "",
                                     "--appendonly", "no", "--daemonize", "no"};
    args.insert(args.end(), extraArguments_.begin(), extraArguments_.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error instead of setting errno and may leave pid_ undefined, so it
    // is reset.
    if (spawned != 0) {
        pid_ = -1;
        return false;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (answersPing()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child may be alive without answering; it must not be left behind.
    stop();
    return false;
}

void RedisServerProcess::stop() {
    // Also protects kill: an id of 0 or -1 would signal a whole group of processes instead of one.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Waits until the process is really gone and leaves no zombie.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool RedisServerProcess::answersPing() const {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address = loopback(port_);
    bool answered = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // Redis accepts a plain text line as a command and answers "+PONG"; an error reply starts
        // with a minus and counts as not ready.
        const char ping[] = "PING\r\n";
        char reply[16] = {};
        // Zeroed and read one byte short, so the text always ends in a zero byte.
        if (write(fd, ping, sizeof ping - 1) == static_cast<ssize_t>(sizeof ping - 1) &&
            read(fd, reply, sizeof reply - 1) > 0) {
            answered = std::strncmp(reply, "+PONG", 5) == 0;
        }
    }
    close(fd);
    return answered;
}
