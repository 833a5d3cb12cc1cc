/*
 * Checks vertex buffers and the draw helpers with and without a GL context. Without one, uploads,
 * binds and draws fail quietly instead of calling GL. With one, a buffer belongs to the context it
 * was uploaded in and has to be uploaded again after that context is replaced.
 */
#include <gtest/gtest.h>

#include "engine/EGLOffscreenContext.h"
#include "engine/GLDraw.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/GLVertexBuffer.h"
#include "engine/NullRenderer.h"
#include "engine/ShaderCache.h"

namespace {

// Three vertices of two floats each, matching the count of 3 passed to the draw calls.
const float kPositions[] = {0, 0, 10, 0, 0, 10};
const float kTexCoords[] = {0, 0, 1, 0, 0, 1};

TEST(GLVertexBufferTest, EverythingIsANoOpWithoutAContext)
{
    // The state cache is shared, so a context left open elsewhere would make the checks below
    // meaningless.
    ASSERT_FALSE(engine::GLStateCache::shared()->hasContext());
    engine::GLVertexBuffer buffer;
    EXPECT_FALSE(buffer.upload(kPositions, sizeof(kPositions)));
    EXPECT_FALSE(buffer.bind());
    EXPECT_FALSE(buffer.isValid());
    engine::GLRenderer renderer;
    EXPECT_FALSE(engine::GLDraw::begin(renderer));
    EXPECT_FALSE(engine::GLDraw::bindTexture(nullptr, true, true));
    engine::GLDraw::drawArrays(renderer, kPositions, kTexCoords, 3);
    EXPECT_EQ(renderer.getDrawCount(), 0u);
    // A program object is handed out even without a context.
    EXPECT_NE(engine::ShaderCache::shared()->programForKey("ShaderPositionTexture"), nullptr);
}

TEST(GLVertexBufferTest, DrawsFromBuffersAndDropsThemWithTheirContext)
{
    engine::EGLOffscreenContext context;
    if (!context.create(16, 16)) {
        GTEST_SKIP() << "no EGL display can be opened on this machine";
    }
    engine::GLVertexBuffer positions;
    engine::GLVertexBuffer texCoords;
    ASSERT_TRUE(positions.upload(kPositions, sizeof(kPositions)));
    ASSERT_TRUE(texCoords.upload(kTexCoords, sizeof(kTexCoords)));
    EXPECT_EQ(positions.getSize(), sizeof(kPositions));
    engine::GLRenderer renderer;
    renderer.beginFrame(engine::Size(16, 16));
    ASSERT_TRUE(engine::GLDraw::begin(renderer));
    engine::GLDraw::drawBuffers(renderer, positions, texCoords, 3);
    EXPECT_EQ(renderer.getDrawCount(), 1u);
    engine::NullRenderer null;
    EXPECT_FALSE(engine::GLDraw::begin(null));  // only the GL renderer draws GL

    context.destroy();
    // The buffer notices the loss without being told: nothing is called on it between the two
    // checks.
    EXPECT_FALSE(positions.isValid());
    ASSERT_TRUE(context.create(16, 16));
    EXPECT_FALSE(positions.isValid());  // a name of the old context is never reused
    EXPECT_TRUE(positions.upload(kPositions, sizeof(kPositions)));
    EXPECT_TRUE(positions.isValid());
}

}  // namespace
