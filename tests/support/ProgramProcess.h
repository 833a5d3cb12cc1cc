#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// A program run as a child process, its output going to a log file.
class ProgramProcess {
public:
    ProgramProcess(std::string program, std::vector<std::string> arguments, std::string logPath);
    ~ProgramProcess();

    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool start();
    // Reaps the process if it has ended; true once it has.
    bool poll();
    // Ends a process still running, then reaps it.
    void kill();
    // Sends the signal to a process still running.
    void signal(int number);
    // Waits up to the limit for the process to end; true once it has.
    bool wait(std::chrono::milliseconds limit);

    bool exitedCleanly() const;
    // The exit status once it has ended by itself; -1 otherwise.
    int exitStatus() const;
    bool wasKilled() const { return killed_; }
    const std::string& logPath() const { return logPath_; }

private:
    std::string program_;
    std::vector<std::string> arguments_;
    std::string logPath_;
    pid_t pid_ = -1;
    int status_ = -1;
    bool killed_ = false;
};
