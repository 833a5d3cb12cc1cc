/*
 * Builds a shader pair into a GL program and remembers which context generation it belongs to. A
 * new object holds only its sources; build must succeed before use or the matrix setter has an
 * effect. Building again replaces the old program, and a name from an earlier generation is
 * dropped rather than deleted.
 */
#include "engine/GLProgram.h"

#include "engine/GLStateCache.h"
#include "engine/Log.h"

namespace engine {

// The result is autoreleased, so a caller that keeps it must retain it.
GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    GLProgram* program = new GLProgram(vertexSource, fragmentSource);
    program->autorelease();
    return program;
}

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource))
{
}

GLProgram::~GLProgram()
{
    destroy();
}

void GLProgram::destroy()
{
    GLStateCache* state = GLStateCache::shared();
    // GL may reuse numbers on a new context. A program built in generation 1 and destroyed in
    // generation 2 is only zeroed, since its number may now name something else.
    if (program_ && state->hasContext() && state->getContextGeneration() == generation_) {
        state->forgetProgram(program_);
        glDeleteProgram(program_);
    }
    program_ = 0;
}

void GLProgram::forget()
{
    program_ = 0;
    mvpLocation_ = -1;
    samplerLocation_ = -1;
}

// Returns 0 on failure, after logging the driver's message and deleting the shader.
GLuint GLProgram::compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[512] = {0};
        glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
        engine::log("GLProgram: shader does not compile: %s", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::build()
{
    GLStateCache* state = GLStateCache::shared();
    if (!state->hasContext()) {
        engine::log("GLProgram: no GL context to build a program on");
        return false;
    }
    // The old program goes first, so a failed build leaves the object not built.
    destroy();
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    if (!vertex || !fragment) {
        // One of the two may have compiled; glDeleteShader ignores 0.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute slots take effect at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program, GLStateCache::AttribPosition, "a_position");
    glBindAttribLocation(program, GLStateCache::AttribColor, "a_color");
    glBindAttribLocation(program, GLStateCache::AttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    // GL keeps attached shaders until the program is deleted, so the names can be given up now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[512] = {0};
        glGetProgramInfoLog(program, sizeof(message), nullptr, message);
        engine::log("GLProgram: program does not link: %s", message);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    generation_ = state->getContextGeneration();
    mvpLocation_ = glGetUniformLocation(program, "u_mvp");
    samplerLocation_ = glGetUniformLocation(program, "u_texture");
    // glUniform1i writes to the program in use. The value stays with the program, so the sampler
    // is set once per build.
    state->useProgram(program_);
    if (samplerLocation_ >= 0) {
        glUniform1i(samplerLocation_, 0);
    }
    return true;
}

void GLProgram::use()
{
    if (program_) {
        GLStateCache::shared()->useProgram(program_);
    }
}

void GLProgram::setModelViewProjection(const float* matrix4x4)
{
    // The location is -1 when the shader has no such uniform. The matrix goes to the current
    // program, so use must come first.
    if (program_ && mvpLocation_ >= 0 && GLStateCache::shared()->hasContext()) {
        glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, matrix4x4);
    }
}

}  // namespace engine
