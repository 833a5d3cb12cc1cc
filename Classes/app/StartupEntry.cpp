/*
 * Derives a design resolution from the window's pixel size and brings the engine up once. The
 * director's GL view decides between the two paths: without one the full start-up runs, with one
 * only the drawing state is rebuilt.
 */
#include "Classes/app/StartupEntry.h"

#include "Classes/app/GameApplication.h"
#include "engine/Director.h"
#include "engine/GLStateCache.h"
#include "engine/HeapPolicy.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ShaderCache.h"
#include "engine/TextureCache.h"

namespace {
const char kLogTag[] = "main";
}

engine::Size StartupEntry::designSizeForWindow(int width, int height) {
    // Tested before the width cap, so a 1300 x 480 window is handled here. The design height is
    // fixed at 320 and the width follows: 800 x 480 gives ratio 1.667 and a design of 533 x 320,
    // the fraction being cut off.
    if (height >= 401 && height <= 499) {
        const float ratio = static_cast<float>(width) / static_cast<float>(height);
        const int designWidth = static_cast<int>(static_cast<double>(ratio) * 320.0);
        engine::logTagged(kLogTag, "WIN ratio %f new width %d", ratio, designWidth);
        return engine::Size(static_cast<float>(designWidth), 320.0f);
    }
    // Caps the width and keeps the proportions: 2560 x 1600 gives 0.625 and a design of 1280 x
    // 800. A width of exactly 1280 passes through unchanged.
    if (width > 1280) {
        const float ratio = static_cast<float>(height) / static_cast<float>(width);
        const int designHeight = static_cast<int>(static_cast<double>(ratio) * 1280.0);
        engine::logTagged(kLogTag, "WIN OVER %d %d ", 1280, designHeight);
        return engine::Size(1280.0f, static_cast<float>(designHeight));
    }
    return engine::Size(static_cast<float>(width), static_cast<float>(height));
}

void StartupEntry::nativeInit(int width, int height) {
    engine::Director* director = engine::Director::shared();
    if (director->hasGLView()) {
        reloadDrawingState();
        return;
    }
    engine::logTagged(kLogTag, "WIN SIZE %d x %d", width, height);
    engine::HeapPolicy::keepFreedMemory();
    const engine::Size design = designSizeForWindow(width, height);
    // The view and both sizes are set before the application object exists, so its set-up can
    // already use them.
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->setGLView(true);
    director->setDesignResolutionSize(design.width, design.height);

    GameApplication* app = new GameApplication();
    app->initInstance();
    app->run();
}

void StartupEntry::reloadDrawingState() {
    engine::Director* director = engine::Director::shared();
    director->initPrimitiveDrawing();
    // State cached for the old context does not describe the new one, so it is dropped before
    // shaders and textures are reloaded. Listeners are told only after both reloads.
    engine::GLStateCache::shared()->invalidate();
    engine::ShaderCache::shared()->reloadDefaultShaders();
    engine::TextureCache::shared()->reloadAllTextures();
    engine::NotificationCenter::shared()->postNotification("event_come_to_foreground");
    director->setGLDefaultValues();
}
