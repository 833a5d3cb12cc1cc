#pragma once

#include <sys/types.h>

#include <string>

// A private X display server (Xvfb) for one test: it picks a free display
// number itself and tells it back when it is ready.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Whether Xvfb is installed.
    static bool installed();

    // Starts the server with a screen of the size and waits until it takes
    // clients; false when it does not come up.
    bool start(int width, int height);
    void stop();

    // The DISPLAY value of the server, e.g. ":3".
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};
