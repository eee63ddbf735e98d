// The frame's drawing (FrameStage::Render): the 3D view of the main camera (balls, bricks, particles, with
// transparent queues after opaque ones), then the UI canvases on top. In a window it draws only frames whose
// picture changed and swaps; while nothing changed at all (ChangeCount) it does not even lay out the UI or
// gather the 3D view, so an idle still screen costs almost nothing. Headless it draws nothing and
// makes no GL context until a screenshot is asked for; then it makes one through EGL and renders offscreen.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/platform/WorldService.h"
#include "engine/render/RenderList.h"
#include "engine/ui/UiGhosts.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

namespace engine {

class BallPass;
class EglOffscreen;
class MeshPass;
class ParticlePass;
class SceneTarget;
class TextureCache;
class UiPass;
class Window;

class Renderer final : public FrameSystem, public WorldService<Renderer> {
public:
    // The key light, towards the light in view space: from the upper left, a little in front.
    static constexpr glm::vec3 kLightDirection{-0.45f, 0.75f, -0.5f};

    explicit Renderer(Window* window);     // null: headless
    ~Renderer() override;

    void Attach(World& world);
    void Detach(World& world);
    void RunFrame(World& world) override;

    // Renders the current state offscreen at the canvas size (one pixel per canvas unit, 1080x1920 on the
    // reference canvas) and writes a PNG. False with `error` set when it cannot.
    bool Screenshot(World& world, const std::filesystem::path& file, std::string& error);

    struct Stats {
        uint64_t framesDrawn = 0;
        uint64_t framesSkipped = 0;        // unchanged pictures not drawn again
        uint64_t framesPrepared = 0;       // frames whose lists were built (the others had nothing changed)
        std::size_t instances = 0;
        std::size_t uiVertices = 0;
        std::size_t uiBatches = 0;
    };
    std::size_t spritesLoaded() const;     // sprite textures held now
    const Stats& stats() const { return stats_; }
    bool hasContext() const { return ready_; }
    // How the 3D view's edges are smoothed ("msaa" or "off"); "off" until a context exists.
    const char* antialiasing() const;

    // Builds the 3D passes and draws an empty frame through the smoothed target into the window now, as the
    // first frame with a 3D view would: what a window of this size costs before it shows anything (the
    // memory benchmark's baseline). False without a window, or when a pass could not be built.
    bool DrawEmptySceneFrame();

    // The CPU half of a frame, without GL: gather the 3D view and build the UI mesh (benchmarks, tests).
    void Prepare(World& world, float aspect);
    // Prepare, unless nothing that could be drawn changed since the last call that settled: then the lists
    // already show this frame. True when it built them.
    bool PrepareIfChanged(World& world, float aspect);
    const RenderList& renderList() const { return list_; }
    const UiMesh& uiMesh() const { return uiMesh_; }
    const UiGhosts& ghosts() const { return ghosts_; }

private:
    // What the lists were built from: while all of it stands still, so does the picture.
    struct Inputs {
        uint64_t changes = 0;
        glm::ivec2 screen{0};
        glm::vec4 safeArea{0.0f};
        float aspect = 0.0f;
        uint64_t fonts = 0;
        double ghostClock = 0.0;           // while ghosts fade, every frame is a new picture
        bool operator==(const Inputs&) const = default;
    };
    Inputs InputsOf(World& world, float aspect) const;
    bool EnsureGl();
    void Draw(World& world, glm::ivec2 pixels, uint32_t framebuffer);

    bool ScenePassesReady();  // builds the 3D passes on first use

    Window* window_;
    World* world_ = nullptr;
    std::unique_ptr<EglOffscreen> offscreen_;
    std::unique_ptr<BallPass> balls_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SceneTarget> scene_;   // the 3D view's smoothed target
    bool ready_ = false;
    bool scenePassesTried_ = false;
    bool scenePassesReady_ = false;
    bool failed_ = false;

    RenderList list_;
    UiTree uiTree_;
    UiMesh uiMesh_;
    UiGhosts ghosts_;                      // hidden screens fading out, drawn with the UI
    std::optional<Inputs> prepared_;       // unset: the lists must be built again
    uint64_t lastDigest_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);   // the window may outlive this renderer
    Stats stats_;
};

}  // namespace engine
