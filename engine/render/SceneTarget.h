// Where the 3D view is drawn before the UI goes on top, so that its silhouettes reach the screen smooth: a
// multisampled target, resolved by a blit. (Measured under llvmpipe, four samples cost less than a
// full-screen edge filter: the rasterizer shades once a pixel and only tests coverage per sample.)
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Gl.h"

namespace engine {

enum class Antialiasing { Off, Multisample };

class SceneTarget {
public:
    static constexpr int kSamples = 4;

    // The mode for this context: MOSAIC_ANTIALIAS ("off", "msaa") when set, else multisampling.
    static Antialiasing ChooseMode();
    static const char* NameOf(Antialiasing mode);

    explicit SceneTarget(Antialiasing mode);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    Antialiasing mode() const { return mode_; }
    // Binds the target at `pixels` (made or remade on a new size) for the 3D view; false when smoothing is
    // off or the target cannot be made (logged once): the caller then draws straight into its framebuffer.
    bool Begin(glm::ivec2 pixels);
    // Puts the smoothed view into `framebuffer` over its whole size, and leaves that framebuffer bound.
    void Resolve(GLuint framebuffer);

private:
    void Release();
    bool Make(glm::ivec2 pixels);

    Antialiasing mode_;
    int samples_ = 1;
    glm::ivec2 size_{0};
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint resolved_ = 0, resolvedColor_ = 0;   // the single-sampled step towards a window's buffer
};

}  // namespace engine
