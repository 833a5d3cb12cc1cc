/*
 * Starts a child process with posix_spawn, then signals, awaits and reaps it. A positive pid_
 * means a child that has not been reaped yet, and poll is where the other methods find out whether
 * it has ended. Once it is reaped, pid_ goes back to -1 and status_ holds the raw wait status.
 */
#include "tests/support/ProgramProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

extern char** environ;

ProgramProcess::ProgramProcess(std::string program, std::vector<std::string> arguments, std::string logPath)
    : program_(std::move(program)), arguments_(std::move(arguments)), logPath_(std::move(logPath)) {}

ProgramProcess::~ProgramProcess() { kill(); }

bool ProgramProcess::start() {
    if (pid_ > 0) return false;
    std::vector<char*> argv;
    // posix_spawn wants a null-terminated array of writable strings, so these point into the
    // members, which outlive the call.
    argv.push_back(program_.data());
    for (std::string& argument : arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This must follow the open action, so that stderr joins the log file and not the parent's
    // stdout.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&pid_, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) pid_ = -1;
    return spawned == 0;
}

bool ProgramProcess::poll() {
    if (pid_ <= 0) return true;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = status;
    pid_ = -1;
    return true;
}

void ProgramProcess::kill() {
    // A child that already ended keeps its own status and is not marked as killed.
    if (poll()) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    killed_ = true;
}

void ProgramProcess::signal(int number) {
    if (!poll()) ::kill(pid_, number);
}

bool ProgramProcess::wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!poll()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool ProgramProcess::exitedCleanly() const { return exitStatus() == 0; }

// A child ended by a signal gives -1, as does one not yet reaped.
int ProgramProcess::exitStatus() const { return status_ != -1 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
