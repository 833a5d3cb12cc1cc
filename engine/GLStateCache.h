#pragma once

#include <GLES2/gl2.h>

namespace engine {

// Remembers the GL bindings last made so repeated binds are skipped. All calls
// do nothing while no GL context is current. invalidate() forgets everything
// (after a context is re-created or foreign code touched the GL state).
class GLStateCache {
public:
    enum VertexAttrib : unsigned {
        AttribPosition = 0,
        AttribColor = 1,
        AttribTexCoord = 2,
    };
    enum VertexAttribFlag : unsigned {
        FlagPosition = 1u << AttribPosition,
        FlagColor = 1u << AttribColor,
        FlagTexCoord = 1u << AttribTexCoord,
    };

    static GLStateCache* shared();

    void setContextAvailable(bool available);
    bool hasContext() const { return contextAvailable_; }
    // Counts context creations, so holders of GL names can tell theirs are stale.
    unsigned getContextGeneration() const { return contextGeneration_; }

    void invalidate();

    void useProgram(GLuint program);
    void bindTexture2D(GLuint texture);
    void blendFunc(GLenum source, GLenum destination);
    // Enables exactly the attributes in `flags` (VertexAttribFlag bits).
    void enableVertexAttribs(unsigned flags);
    // Forgets a deleted texture or program so a later name reuse binds again.
    void forgetTexture(GLuint texture);
    void forgetProgram(GLuint program);

private:
    void applyDefaults();

    bool contextAvailable_ = false;
    unsigned contextGeneration_ = 0;
    bool known_ = false;
    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLenum blendSource_ = GL_ONE;
    GLenum blendDestination_ = GL_ZERO;
    unsigned attribs_ = 0;
};

}  // namespace engine
