/*
 * Draws quads and triangles by transforming their vertices on the CPU into one scratch list and
 * sending that list to GL in a single call. The draw methods fill the list and flush picks the
 * program, sets the state and empties it again. Textures are uploaded on first use through hooks
 * installed when a context arrives. A map of names and owners, shared by all renderers, tells
 * names of the current context from stale ones.
 */
#include "engine/GLRenderer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/Log.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// The texture names made on the current context and the texture owning each,
// so a name left over from a lost context is never drawn with or deleted.
std::unordered_map<unsigned, const Texture2D*>& uploadedNames()
{
    // Allocated once and not destroyed, so a texture released during program exit still finds a
    // valid map.
    static auto* names = new std::unordered_map<unsigned, const Texture2D*>();
    return *names;
}

bool isPowerOfTwo(int value)
{
    // A power of two has one bit set: 8 & 7 is 0, while 6 & 5 is 4. The first test rules out 0,
    // which would pass the second.
    return value > 0 && (value & (value - 1)) == 0;
}

// Filtering and wrapping of the bound texture, from its flags (they may
// change after the upload). Repeat needs power-of-two sides in GL ES 2.0.
void applySampling(const Texture2D& texture)
{
    GLint filter = texture.isLinearFiltering() ? GL_LINEAR : GL_NEAREST;
    // With repeat, a texture of other sizes counts as incomplete in GL ES 2.0 and samples as
    // black, so it is clamped instead.
    bool repeat = texture.isRepeatWrapping() && isPowerOfTwo(texture.getPixelsWide()) &&
                  isPowerOfTwo(texture.getPixelsHigh());
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Upload hook: returns the new GL name, or 0 when there is no context, no pixel data or a GL
// error.
unsigned uploadTexture(Texture2D& texture)
{
    GLStateCache* state = GLStateCache::shared();
    if (!state->hasContext()) {
        return 0;
    }
    const std::vector<unsigned char>& pixels = texture.getPixels();
    if (pixels.empty()) {
        return 0;
    }
    GLenum format = GL_RGBA;
    GLenum type = GL_UNSIGNED_BYTE;
    // Rows of two-byte pixels need not be multiples of 4. Three pixels take 6 bytes, and with
    // alignment 4 GL would look for the next row at byte 8.
    GLint alignment = 4;
    switch (texture.getPixelFormat()) {
    case PixelFormat::RGBA8888:
        break;
    case PixelFormat::RGBA4444:
        type = GL_UNSIGNED_SHORT_4_4_4_4;
        alignment = 2;
        break;
    case PixelFormat::RGB565:
        format = GL_RGB;
        type = GL_UNSIGNED_SHORT_5_6_5;
        alignment = 2;
        break;
    }
    while (glGetError() != GL_NO_ERROR) {
        // errors of earlier calls are not this upload's
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    state->bindTexture2D(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // GL ES 2.0 wants the internal format to equal the pixel format, so one value serves for both.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), texture.getPixelsWide(), texture.getPixelsHigh(), 0,
                 format, type, pixels.data());
    applySampling(texture);
    if (glGetError() != GL_NO_ERROR) {
        engine::log("GLRenderer: texture upload failed for %s", texture.getPath().c_str());
        state->forgetTexture(name);
        glDeleteTextures(1, &name);
        return 0;
    }
    // A texture without a path has no file to be decoded from and keeps its pixels.
    if (!texture.getPath().empty()) {
        texture.discardPixels();  // decoded again from the file if ever needed
    }
    uploadedNames()[name] = &texture;
    return name;
}

void releaseTexture(unsigned name)
{
    GLStateCache* state = GLStateCache::shared();
    // Erasing finds nothing for a name of an earlier context, so such a name is not deleted; it
    // could belong to another texture by now.
    if (state->hasContext() && uploadedNames().erase(name) != 0) {
        GLuint glName = name;
        state->forgetTexture(glName);
        glDeleteTextures(1, &glName);
    }
}

}  // namespace

GLRenderer::GLRenderer() = default;

void GLRenderer::contextCreated()
{
    // The order matters: old names go first, GL must be marked available before shaders can build,
    // and the upload hooks must be in place before the cached textures are reloaded.
    uploadedNames().clear();
    GLStateCache::shared()->setContextAvailable(true);
    Texture2D::setGLHooks(Texture2D::GLHooks{uploadTexture, releaseTexture});
    if (!ShaderCache::shared()->reloadDefaultShaders()) {
        engine::log("GLRenderer: the engine's shaders did not build");
    }
    TextureCache::shared()->reloadAllTextures();
}

void GLRenderer::contextLost()
{
    // With the map empty, a texture released later finds no entry and makes no GL call.
    uploadedNames().clear();
    ShaderCache::shared()->forgetContext();
    GLStateCache::shared()->setContextAvailable(false);
}

void GLRenderer::setFramebufferSize(int width, int height)
{
    // Sizes of zero or less are ignored and the last usable size stays in force.
    if (width > 0 && height > 0) {
        framebufferWidth_ = width;
        framebufferHeight_ = height;
    }
}

void GLRenderer::beginFrame(const Size& designSize)
{
    drawCount_ = 0;
    // The projection and the draw count are set even without a context; only the GL calls are
    // skipped.
    setProjection2D(designSize);
    if (!GLStateCache::shared()->hasContext()) {
        return;
    }
    glViewport(0, 0, framebufferWidth_, framebufferHeight_);
    // Applies the stored setting again, since a new context starts with the depth test off.
    setDepthTest(depthTest_);
    // The scissor also limits glClear, so one left on by a node would leave the rest of the frame
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::setProjection2D(const Size& designSize)
{
    // Kept because enableScissor derives its scale from it.
    designSize_ = designSize;
    projection_ = MatrixStack::orthographic(0, designSize.width, 0, designSize.height);
}

void GLRenderer::setDepthTest(bool on)
{
    // Stored before the context check, so a setting made without a context is applied by a later
    // beginFrame.
    depthTest_ = on;
    if (!GLStateCache::shared()->hasContext()) {
        return;
    }
    if (on) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void GLRenderer::endFrame()
{
    ++framesDrawn_;
    if (GLStateCache::shared()->hasContext()) {
        // Hands the queued commands to the driver; it does not present the frame.
        glFlush();
    }
}

// Only the position changes; colour and texture coordinates are copied. The node's transform is
// thereby part of the vertex, and flush needs just the projection.
void GLRenderer::appendTransformed(const TexturedVertex& vertex)
{
    Point p = currentTransform().apply(Point(vertex.x, vertex.y));
    TexturedVertex out = vertex;
    out.x = p.x;
    out.y = p.y;
    scratch_.push_back(out);
}

bool GLRenderer::prepareTexture(Texture2D& texture)
{
    // The owner is compared as well as the name. If A held name 7 on the old context and B
    // received 7 on the new one, the map says B, so A drops its name and uploads again.
    auto found = uploadedNames().find(texture.getName());
    if (texture.getName() != 0 && (found == uploadedNames().end() || found->second != &texture)) {
        texture.invalidateGLTexture();  // a name of an earlier context
    }
    return texture.upload();
}

// Uploads the texture as a side effect. One that can't be uploaded is drawn with colour only, like
// a null texture.
GLProgram* GLRenderer::programFor(Texture2D* texture)
{
    ShaderCache* shaders = ShaderCache::shared();
    if (texture && prepareTexture(*texture)) {
        return shaders->programForKey(ShaderCache::PositionTextureColor);
    }
    return shaders->programForKey(ShaderCache::PositionColor);
}

void GLRenderer::flush(Texture2D* texture, unsigned mode, const BlendFunc& blend)
{
    GLStateCache* state = GLStateCache::shared();
    // This comes before the texture's name is read below, because choosing the program may upload
    // the texture and give it one.
    GLProgram* program = programFor(texture);
    if (scratch_.empty() || !program || !program->isBuilt()) {
        scratch_.clear();
        return;
    }
    bool textured = texture && texture->getName() != 0;
    program->use();
    program->setModelViewProjection(projection_.data());
    state->blendFunc(blend.source, blend.destination);
    if (textured) {
        state->bindTexture2D(texture->getName());
        applySampling(*texture);
    }
    unsigned attribs = GLStateCache::FlagPosition | GLStateCache::FlagColor;
    if (textured) {
        attribs |= GLStateCache::FlagTexCoord;
    }
    // Untextured draws switch the texture coordinate array off, so GL does not read through a
    // pointer left by an earlier draw.
    state->enableVertexAttribs(attribs);
    glBindBuffer(GL_ARRAY_BUFFER, 0);  // vertices come from client memory
    const GLsizei stride = sizeof(TexturedVertex);
    const char* base = reinterpret_cast<const char*>(scratch_.data());
    glVertexAttribPointer(GLStateCache::AttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(TexturedVertex, x));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLStateCache::AttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(TexturedVertex, color));
    if (textured) {
        glVertexAttribPointer(GLStateCache::AttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(TexturedVertex, u));
    }
    // Client memory is read during this call, so the list can be emptied right after it.
    glDrawArrays(mode, 0, static_cast<GLsizei>(scratch_.size()));
    ++drawCount_;
    scratch_.clear();
}

void GLRenderer::drawSolidRect(const Rect& rect, const Color4B& color)
{
    if (!GLStateCache::shared()->hasContext()) {
        return;
    }
    // Texture coordinates are not set, as the colour program used for a null texture does not
    // receive them.
    TexturedQuad quad;
    quad.bottomLeft.x = rect.getMinX();
    quad.bottomLeft.y = rect.getMinY();
    quad.bottomRight.x = rect.getMaxX();
    quad.bottomRight.y = rect.getMinY();
    quad.topLeft.x = rect.getMinX();
    quad.topLeft.y = rect.getMaxY();
    quad.topRight.x = rect.getMaxX();
    quad.topRight.y = rect.getMaxY();
    quad.bottomLeft.color = quad.bottomRight.color = quad.topLeft.color = quad.topRight.color = color;
    drawQuads(nullptr, &quad, 1, BlendFunc::alphaBlended());
}

void GLRenderer::drawQuads(Texture2D* texture, const TexturedQuad* quads, size_t count, const BlendFunc& blend)
{
    if (!GLStateCache::shared()->hasContext() || !quads || count == 0) {
        return;
    }
    scratch_.clear();
    // Each quad becomes two triangles sharing the diagonal from bottom right to top left, so 10
    // quads make 60 vertices in one draw call.
    scratch_.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) {
        const TexturedQuad& q = quads[i];
        appendTransformed(q.bottomLeft);
        appendTransformed(q.bottomRight);
        appendTransformed(q.topLeft);
        appendTransformed(q.bottomRight);
        appendTransformed(q.topRight);
        appendTransformed(q.topLeft);
    }
    flush(texture, GL_TRIANGLES, blend);
}

void GLRenderer::drawTriangles(Texture2D* texture, const TexturedVertex* vertices, size_t count, bool strip,
                               const BlendFunc& blend)
{
    // Fewer than 3 vertices form no triangle. A strip of n vertices makes n - 2 triangles.
    if (!GLStateCache::shared()->hasContext() || !vertices || count < 3) {
        return;
    }
    scratch_.clear();
    scratch_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        appendTransformed(vertices[i]);
    }
    flush(texture, strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, blend);
}

void GLRenderer::enableScissor(const Rect& designRect)
{
    // The design size is a divisor below, so zero must be kept out.
    if (!GLStateCache::shared()->hasContext() || designSize_.width <= 0 || designSize_.height <= 0) {
        return;
    }
    // Scales design units to pixels: a 960 pixel framebuffer over a 480 wide design gives 2, so x
    // 10 and width 100 become 20 and 200. The current node transform is not applied.
    float sx = framebufferWidth_ / designSize_.width;
    float sy = framebufferHeight_ / designSize_.height;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(designRect.getMinX() * sx)),
              static_cast<GLint>(std::floor(designRect.getMinY() * sy)),
              static_cast<GLsizei>(std::ceil(designRect.size.width * sx)),
              static_cast<GLsizei>(std::ceil(designRect.size.height * sy)));
}

void GLRenderer::disableScissor()
{
    if (GLStateCache::shared()->hasContext()) {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine
