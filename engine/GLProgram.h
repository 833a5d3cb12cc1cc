#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/Ref.h"

namespace engine {

// A linked vertex + fragment shader pair. Attributes are bound to the fixed
// slots of GLStateCache (a_position, a_color, a_texCoord); the uniforms the
// engine sets are u_mvp (matrix) and u_texture (sampler, unit 0).
// The sources are kept so the program can be rebuilt on a new context.
class GLProgram : public Ref {
public:
    static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);

    ~GLProgram() override;

    // Compiles and links on the current context; false (and a log line) when
    // there is no context or the driver rejects the sources.
    bool build();
    // Forgets the GL name without deleting it (its context is gone).
    void forget();
    bool isBuilt() const { return program_ != 0; }

    void use();
    void setModelViewProjection(const float* matrix4x4);
    GLuint getName() const { return program_; }

private:
    GLProgram(std::string vertexSource, std::string fragmentSource);
    GLuint compile(GLenum type, const std::string& source);
    void destroy();

    std::string vertexSource_;
    std::string fragmentSource_;
    GLuint program_ = 0;
    GLint mvpLocation_ = -1;
    GLint samplerLocation_ = -1;
    unsigned generation_ = 0;
};

}  // namespace engine
