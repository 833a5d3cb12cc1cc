/*
 * Checks the cache that skips repeated texture binds, comparing its belief with what GL itself
 * reports. Each test opens a small offscreen context and is skipped where that is impossible. The
 * cache is shared, so counts are compared with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/EGLOffscreenContext.h"
#include "engine/GLStateCache.h"

namespace {

using engine::GLStateCache;

GLint boundTexture()
{
    // No texture has this name, so a query that writes nothing is noticed.
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

TEST(GLStateCacheTest, InvalidateForgetsBindingsMadeBehindItsBack)
{
    engine::EGLOffscreenContext context;
    if (!context.create(8, 8)) {
        GTEST_SKIP() << "no EGL display can be opened on this machine";
    }
    GLStateCache* state = GLStateCache::shared();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    state->bindTexture2D(texture);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(texture));

    glBindTexture(GL_TEXTURE_2D, 0);  // foreign code changes the binding
    state->bindTexture2D(texture);
    EXPECT_EQ(boundTexture(), 0);  // the cache still believes it is bound

    state->invalidate();
    state->bindTexture2D(texture);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(texture));

    // GL may give a deleted name to a new texture, and a cache that still held it would skip the
    // bind.
    state->forgetTexture(texture);
    glDeleteTextures(1, &texture);
}

TEST(GLStateCacheTest, ContextGenerationsCountCreations)
{
    GLStateCache* state = GLStateCache::shared();
    unsigned before = state->getContextGeneration();
    engine::EGLOffscreenContext context;
    if (!context.create(8, 8)) {
        GTEST_SKIP() << "no EGL display can be opened on this machine";
    }
    EXPECT_TRUE(state->hasContext());
    EXPECT_EQ(state->getContextGeneration(), before + 1);
    context.destroy();
    EXPECT_FALSE(state->hasContext());
    state->bindTexture2D(1);  // ignored without a context
    state->useProgram(1);
    ASSERT_TRUE(context.create(8, 8));
    // Only creations count: destroying the context in between added nothing.
    EXPECT_EQ(state->getContextGeneration(), before + 2);
}

}  // namespace
