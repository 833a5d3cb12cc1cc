#pragma once

#include <sys/types.h>

#include <string>

// A private redis-server on a free loopback port, started and stopped by a test.
class RedisServerProcess {
public:
    RedisServerProcess();
    ~RedisServerProcess();

    RedisServerProcess(const RedisServerProcess&) = delete;
    RedisServerProcess& operator=(const RedisServerProcess&) = delete;

    // The server program's path, or empty when it is not installed.
    static std::string serverProgram();

    // Starts the server (on the same port as before, once one was chosen) and
    // waits until it answers; false when it does not come up.
    bool start();
    void stop();

    int port() const { return port_; }

private:
    static int freeLoopbackPort();
    bool answersPing() const;

    int port_ = 0;
    pid_t pid_ = -1;
};
