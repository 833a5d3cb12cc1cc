/*
 * Keeps a pointer to the latest application constructed and makes its launch callback a one-time
 * step whose result is remembered.
 */
#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {
Application* sharedApplication = nullptr;
}

Application::Application()
{
    if (sharedApplication) {
        log("Application: a second application replaces the shared one");
    }
    sharedApplication = this;
}

Application::~Application()
{
    // An older application that has been replaced must not clear its successor's registration.
    if (sharedApplication == this) {
        sharedApplication = nullptr;
    }
}

Application* Application::shared()
{
    return sharedApplication;
}

bool Application::run()
{
    if (launched_) {
        return launchResult_;
    }
    // Set before the callback, so a nested run() returns false instead of launching again.
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

void Application::setAnimationInterval(double seconds)
{
    Director::shared()->setAnimationInterval(seconds);
}

}  // namespace engine
