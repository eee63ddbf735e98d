// Where the 3D view is drawn before the UI goes on top, so that its silhouettes reach the screen smooth. On a
// GPU: a multisampled target, resolved by a blit. On a software rasterizer, where four samples a pixel are
// four times the colour and depth memory (17 MB at 540x960), the view is drawn single-sampled straight into
// the frame and an edge filter then blends across the contrasts it finds (one 2 MB copy of the colour).
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"

namespace engine {

class ShaderProgram;

enum class Antialiasing { Off, Multisample, EdgeFilter };

class SceneTarget {
public:
    static constexpr int kSamples = 4;

    // The mode for the current context: MOSAIC_ANTIALIAS ("off", "msaa", "filter") when set, else the edge
    // filter on a software rasterizer (GL_RENDERER) and multisampling on anything else.
    static Antialiasing ChooseMode();
    static bool IsSoftwareRasterizer(const char* renderer);
    static const char* NameOf(Antialiasing mode);

    explicit SceneTarget(Antialiasing mode);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    Antialiasing mode() const { return mode_; }
    // Binds where the 3D view at `pixels` is drawn (made or remade on a new size): the multisampled target,
    // or `framebuffer` itself for the edge filter. False when smoothing is off or the target cannot be made
    // (logged once): the caller then draws straight into its framebuffer.
    bool Begin(glm::ivec2 pixels, GLuint framebuffer);
    // Puts the smoothed view into `framebuffer` over its whole size, and leaves that framebuffer bound (the
    // edge filter leaves depth testing and blending off). With the edge filter, only a view with hard edges
    // needs it (bricks, quads): balls blend their own rims.
    void Resolve(GLuint framebuffer);

private:
    void Release();
    bool Make(glm::ivec2 pixels);
    bool MakeMultisampled(glm::ivec2 pixels);
    bool MakeFilterCopy(glm::ivec2 pixels);
    void Filter(GLuint framebuffer);

    Antialiasing mode_;
    int samples_ = 1;
    glm::ivec2 size_{0};
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint resolved_ = 0, resolvedColor_ = 0;   // the single-sampled step towards a window's buffer
    GLuint copy_ = 0, copyTexture_ = 0;         // the edge filter reads the view from here
    glm::ivec2 copySize_{0};
    GLuint filterVao_ = 0;
    std::unique_ptr<ShaderProgram> filter_;
};

}  // namespace engine
