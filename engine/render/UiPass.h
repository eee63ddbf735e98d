// Draws the UI mesh over the 3D view: one draw per batch (texture and clip), straight alpha blending.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Resources;

class UiPass {
public:
    bool Init();
    ~UiPass();
    // `pixels` is the target's size; clips are turned into scissor rectangles with it.
    void Draw(const UiMesh& mesh, glm::vec2 canvasSize, glm::ivec2 pixels, TextureCache& textures,
              const Resources* resources);

private:
    std::unique_ptr<ShaderProgram> program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace engine
