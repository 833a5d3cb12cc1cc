#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// One desktop program run as a child process, its output going to a log file.
class RacerProcess {
public:
    RacerProcess(std::string program, std::vector<std::string> arguments, std::string logPath);
    ~RacerProcess();

    RacerProcess(const RacerProcess&) = delete;
    RacerProcess& operator=(const RacerProcess&) = delete;

    bool start();
    // Reaps the process if it has ended; true once it has.
    bool poll();
    // Ends a process still running, then reaps it.
    void kill();

    bool exitedCleanly() const;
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
