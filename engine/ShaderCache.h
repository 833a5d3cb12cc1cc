#pragma once

#include <map>
#include <string>

#include "engine/GLProgram.h"
#include "engine/RefPtr.h"

namespace engine {

// The engine's shader programs by name:
// "ShaderPositionTexture" (texture only), "ShaderPositionTextureColor"
// (texture tinted by the vertex colour) and "ShaderPositionColor" (vertex
// colour only). Programs are built when a context appears and rebuilt after
// it was lost; game code may add its own under other names.
class ShaderCache {
public:
    static constexpr const char* PositionTexture = "ShaderPositionTexture";
    static constexpr const char* PositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* PositionColor = "ShaderPositionColor";

    static ShaderCache* shared();

    ShaderCache();

    // Builds every program on the current context; false when any fails.
    bool loadDefaultShaders();
    // After a context loss: rebuilds every program, the game's own included.
    bool reloadDefaultShaders();
    // The context is gone: drop GL names without deleting them.
    void forgetContext();

    void addProgram(const std::string& name, GLProgram* program);
    // The named program, or null.
    GLProgram* programForKey(const std::string& name) const;

private:
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace engine
