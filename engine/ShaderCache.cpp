/*
 * Keeps GL programs in a map by name and separates creating them from building them. The
 * constructor registers three programs from the sources below, so lookups work at once, while
 * loadDefaultShaders does the building when a context is there. After a context loss forgetContext
 * has to come before the next load, because loading skips programs that count as built.
 */
#include "engine/ShaderCache.h"

#include "engine/Log.h"

namespace engine {

namespace {

const char* const kTextureVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_mvp;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { gl_Position = u_mvp * a_position; v_texCoord = a_texCoord; }\n";

// GLSL ES has no default float precision in fragment shaders, so the precision line is needed
// there. The varying must match the vertex shader's in name and type.
const char* const kTextureFragment =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";

const char* const kTextureColorVertex =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_mvp;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { gl_Position = u_mvp * a_position; v_color = a_color; v_texCoord = a_texCoord; }\n";

// The product is taken per component: a vertex alpha of 0.5 on a texel alpha of 0.5 gives 0.25,
// and opaque white leaves the texel unchanged.
const char* const kTextureColorFragment =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }\n";

const char* const kColorVertex =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_mvp;\n"
    "varying vec4 v_color;\n"
    "void main() { gl_Position = u_mvp * a_position; v_color = a_color; }\n";

const char* const kColorFragment =
    "precision mediump float;\n"
    "varying vec4 v_color;\n"
    "void main() { gl_FragColor = v_color; }\n";

}  // namespace

ShaderCache* ShaderCache::shared()
{
    static ShaderCache cache;
    return &cache;
}

ShaderCache::ShaderCache()
{
    // Created unbuilt: nodes may look a program up before any context exists.
    addProgram(PositionTexture, GLProgram::create(kTextureVertex, kTextureFragment));
    addProgram(PositionTextureColor, GLProgram::create(kTextureColorVertex, kTextureColorFragment));
    addProgram(PositionColor, GLProgram::create(kColorVertex, kColorFragment));
}

bool ShaderCache::loadDefaultShaders()
{
    bool ok = true;
    for (auto& entry : programs_) {
        // A failure is logged and remembered but doesn't end the loop, so the remaining programs
        // still get their build.
        if (!entry.second->isBuilt() && !entry.second->build()) {
            engine::log("ShaderCache: program %s failed to build", entry.first.c_str());
            ok = false;
        }
    }
    return ok;
}

bool ShaderCache::reloadDefaultShaders()
{
    forgetContext();
    return loadDefaultShaders();
}

void ShaderCache::forgetContext()
{
    for (auto& entry : programs_) {
        entry.second->forget();
    }
}

// Null is ignored, which lets the loops over the map use its entries without a null check. A name
// already in use gets the new program instead. Nothing is built here: a program added after
// loading needs its own build or another loadDefaultShaders.
void ShaderCache::addProgram(const std::string& name, GLProgram* program)
{
    if (program) {
        programs_[name] = program;
    }
}

GLProgram* ShaderCache::programForKey(const std::string& name) const
{
    auto found = programs_.find(name);
    return found == programs_.end() ? nullptr : found->second.get();
}

}  // namespace engine
