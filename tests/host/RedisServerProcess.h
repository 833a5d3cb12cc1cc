#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A private redis-server on a free loopback port, started and stopped by a test.
class RedisServerProcess {
public:
    // Extra arguments are handed to the server after its port and binding.
    explicit RedisServerProcess(std::vector<std::string> extraArguments = {});
    ~RedisServerProcess();

    RedisServerProcess(const RedisServerProcess&) = delete;
    RedisServerProcess& operator=(const RedisServerProcess&) = delete;

    // The server program's path, or empty when it is not installed.
    static std::string serverProgram();
    // The path of a program on PATH, or empty.
    static std::string findProgram(const std::string& name);
    static int freeLoopbackPort();

    // Starts the server (on the same port as before, once one was chosen) and
    // waits until it answers; false when it does not come up.
    bool start();
    void stop();

    int port() const { return port_; }

private:
    bool answersPing() const;

    std::vector<std::string> extraArguments_;
    int port_ = 0;
    pid_t pid_ = -1;
};
