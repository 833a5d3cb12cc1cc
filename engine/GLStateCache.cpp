/*
 * Remembers the program, texture, blending and vertex arrays last set, and skips GL calls that
 * would change nothing. The first setter after an invalidation puts GL into a known state, from
 * which the record is then kept. This holds only while changes to that state go through here. A
 * generation counter tells owners of GL names whether their context is still the current one.
 */
#include "engine/GLStateCache.h"

namespace engine {

GLStateCache* GLStateCache::shared()
{
    static GLStateCache cache;
    return &cache;
}

void GLStateCache::setContextAvailable(bool available)
{
    // Only a step from unavailable to available counts as a new generation; repeating true just
    // resets the record.
    if (available && !contextAvailable_) {
        ++contextGeneration_;
    }
    contextAvailable_ = available;
    invalidate();
}

// Makes no GL call. The values match what applyDefaults sets, so record and GL agree once that has
// run.
void GLStateCache::invalidate()
{
    known_ = false;
    program_ = 0;
    texture_ = 0;
    blendSource_ = GL_ONE;
    blendDestination_ = GL_ZERO;
    attribs_ = 0;
}

void GLStateCache::applyDefaults()
{
    if (known_) {
        return;
    }
    known_ = true;
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DEPTH_TEST);
    for (unsigned i = AttribPosition; i <= AttribTexCoord; ++i) {
        glDisableVertexAttribArray(i);
    }
}

void GLStateCache::useProgram(GLuint program)
{
    if (!contextAvailable_) {
        return;
    }
    applyDefaults();
    if (program != program_) {
        program_ = program;
        glUseProgram(program);
    }
}

void GLStateCache::bindTexture2D(GLuint texture)
{
    if (!contextAvailable_) {
        return;
    }
    applyDefaults();
    if (texture != texture_) {
        texture_ = texture;
        // Textures always go to unit 0, the unit GLProgram gives its sampler.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void GLStateCache::blendFunc(GLenum source, GLenum destination)
{
    if (!contextAvailable_) {
        return;
    }
    applyDefaults();
    if (source != blendSource_ || destination != blendDestination_) {
        blendSource_ = source;
        blendDestination_ = destination;
        glBlendFunc(source, destination);
    }
}

void GLStateCache::enableVertexAttribs(unsigned flags)
{
    if (!contextAvailable_) {
        return;
    }
    applyDefaults();
    // Bit i stands for slot i, and only differences reach GL. Going from position and colour to
    // position and texture coordinates takes two calls.
    for (unsigned i = AttribPosition; i <= AttribTexCoord; ++i) {
        unsigned bit = 1u << i;
        bool wanted = (flags & bit) != 0;
        if (wanted != ((attribs_ & bit) != 0)) {
            if (wanted) {
                glEnableVertexAttribArray(i);
            } else {
                glDisableVertexAttribArray(i);
            }
        }
    }
    attribs_ = flags;
}

void GLStateCache::forgetTexture(GLuint texture)
{
    // GL may give the same number to a new texture. If the record still held it, binding the new
    // one would be skipped.
    if (texture == texture_) {
        texture_ = 0;  // deleting a bound texture unbinds it
    }
}

void GLStateCache::forgetProgram(GLuint program)
{
    // Likewise, a new program with a reused number must not be mistaken for the one already in
    // use.
    if (program == program_) {
        program_ = 0;
    }
}

}  // namespace engine
