#pragma once

namespace engine {

// The shared application: the host calls run() once at start-up and the
// background/foreground callbacks as the app is hidden and shown.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();

    // Calls applicationDidFinishLaunching the first time only; answers its result.
    bool run();
    bool hasLaunched() const { return launched_; }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    void setAnimationInterval(double seconds);

private:
    bool launched_ = false;
    bool launchResult_ = false;
};

}  // namespace engine
