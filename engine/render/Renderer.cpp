// Two tests spare a frame. Nothing changed since the lists were built (no change noted, the same screen, safe
// area and font atlases): the lists stand and nothing is redone. Something changed but the picture did not
// (the digest of the camera, every instance, every particle, the UI mesh, the atlases and the target size is
// the one last drawn): the frame is not drawn. A window the desktop uncovered or resized is drawn again on its
// next frame.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/core/ChangeCount.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/CanvasSpace.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/BallPass.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPass.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HashBytes.h"

namespace engine {
namespace {

glm::vec2 CanvasSizeFor(World& world) {
    CanvasSpace space;
    space.pixels = world.hasPlatform() ? glm::vec2(world.platform().screenSize()) : CanvasSpace::kReferenceSize;
    return space.size();
}

}  // namespace

Renderer::Renderer(Window* window) : window_(window) {
    if (!window_) return;
    window_->AddEventListener([this, alive = alive_](const SDL_Event& e) {
        if (!*alive || e.type != SDL_WINDOWEVENT) return;
        const auto what = e.window.event;
        if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_SHOWN ||
            what == SDL_WINDOWEVENT_RESTORED)
            lastDigest_ = 0;
    });
}

Renderer::~Renderer() {
    *alive_ = false;
    if (world_) world_->RemoveSystem(this);
    if (offscreen_) offscreen_->MakeCurrent();
    balls_.reset();
    meshes_.reset();
    particles_.reset();
    ui_.reset();
    textures_.reset();
    scene_.reset();
}

void Renderer::Attach(World& world) {
    prepared_.reset();
    world.AddSystem(FrameStage::Render, this);
    AttachToWorld(world);
    holds_.Attach(world);
    ghosts_.Attach(world);
    world_ = &world;
}

void Renderer::Detach(World& world) {
    world.RemoveSystem(this);
    DetachFromWorld();
    holds_.Detach();
    ghosts_.Detach();
    world_ = nullptr;
}

bool Renderer::EnsureGl() {
    if (ready_) return true;
    if (failed_) return false;
    if (!window_) {
        offscreen_ = EglOffscreen::Create();
        if (!offscreen_) {
            failed_ = true;
            return false;
        }
    }
    balls_ = std::make_unique<BallPass>();
    meshes_ = std::make_unique<MeshPass>();
    particles_ = std::make_unique<ParticlePass>();
    ui_ = std::make_unique<UiPass>();
    textures_ = std::make_unique<TextureCache>();
    scene_ = std::make_unique<SceneTarget>(SceneTarget::ChooseMode());
    Log::Trace(std::string("renderer: edges smoothed by ") + SceneTarget::NameOf(scene_->mode()));
    if (!ui_->Init()) Log::Error("renderer: the UI pass could not be built; it will draw nothing");
    ready_ = true;
    return true;
}

// The 3D passes build their shaders the first time there is something 3D to draw, so that a screen of UI only
// (the loading screen) shows its first picture without waiting for them.
bool Renderer::ScenePassesReady() {
    if (!scenePassesTried_) {
        scenePassesTried_ = true;
        // Every pass is tried, so that each one that fails says so.
        const bool balls = balls_->Init(), meshes = meshes_->Init(), particles = particles_->Init();
        scenePassesReady_ = balls && meshes && particles;
        if (!scenePassesReady_) Log::Error("renderer: a 3D pass could not be built; it will draw nothing");
    }
    return scenePassesReady_;
}

void Renderer::Prepare(World& world, float aspect) {
    prepared_.reset();
    ++stats_.framesPrepared;
    list_.Gather(world, aspect);
    uiTree_.Collect(world);
    uiMesh_.Clear();
    const double now = world.time().realTime();
    ghosts_.Expire(now);
    ghosts_.Begin();
    for (const UiItem& item : uiTree_.items()) {
        ghosts_.DrawUpTo(item.sortOrder, now, uiMesh_);
        uiMesh_.SetClip(item.clipped, item.clip);
        item.graphic->Populate(uiMesh_, {item.toCanvas, item.alpha});
    }
    ghosts_.DrawUpTo(std::numeric_limits<int>::max(), now, uiMesh_);
    stats_.instances = list_.instanceCount();
    stats_.uiVertices = uiMesh_.vertices().size();
    stats_.uiBatches = uiMesh_.batches().size();
}

std::size_t Renderer::spritesLoaded() const {
    return textures_ ? textures_->spritesLoaded() : 0;
}

const char* Renderer::antialiasing() const {
    return SceneTarget::NameOf(scene_ ? scene_->mode() : Antialiasing::Off);
}

Renderer::Inputs Renderer::InputsOf(World& world, float aspect) const {
    Inputs in;
    in.changes = ChangeCount::value();
    if (world.hasPlatform()) {
        in.screen = world.platform().screenSize();
        in.safeArea = world.platform().safeArea();
    }
    in.aspect = aspect;
    in.fonts = textures_ ? textures_->fontVersions() : 0;
    if (!ghosts_.empty()) in.ghostClock = world.time().realTime();
    return in;
}

bool Renderer::PrepareIfChanged(World& world, float aspect) {
    const Inputs before = InputsOf(world, aspect);
    if (prepared_ && *prepared_ == before) return false;
    Prepare(world, aspect);
    // A layout pass that moved something, or text that grew an atlas, may not have settled in one pass: only
    // lists built by a pass that changed nothing stay good until the next change.
    const Inputs after = InputsOf(world, aspect);
    if (after == before) prepared_ = after;
    return true;
}

void Renderer::Draw(World& world, glm::ivec2 pixels, uint32_t framebuffer) {
    const RenderView& view = list_.view();
    const glm::vec3 light = glm::normalize(kLightDirection);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    const bool draws3d =
        view.hasCamera && (!list_.batches().empty() || !list_.particles().empty()) && ScenePassesReady();
    const bool smoothed = draws3d && scene_->Begin(pixels, framebuffer);
    BallEdges edges = BallEdges::Hard;
    if (smoothed) edges = scene_->mode() == Antialiasing::Multisample ? BallEdges::Samples : BallEdges::Blended;
    if (!smoothed) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, pixels.x, pixels.y);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool hardEdges = false;   // drawn by something that does not smooth its own
    if (draws3d) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        for (const InstanceBatch& batch : list_.batches()) {
            if (batch.transparent) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            if (batch.shape == MeshShape::Sphere) {
                balls_->Draw(view, batch, light, edges);
            } else {
                meshes_->Draw(view, batch, light);
                hardEdges = true;
            }
        }
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        particles_->Draw(view, list_.particles());
        if (smoothed && (edges == BallEdges::Samples || hardEdges)) scene_->Resolve(framebuffer);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_->Draw(uiMesh_, CanvasSizeFor(world), pixels, *textures_, world.hasResources() ? &world.resources() : nullptr);
    textures_->EndFrame();
    glDisable(GL_BLEND);
    CheckGl("frame");
    ++stats_.framesDrawn;
}

void Renderer::RunFrame(World& world) {
    if (!window_) return;   // headless: nothing is drawn unless a screenshot asks
    const glm::ivec2 pixels = glm::max(window_->drawableSize(), glm::ivec2(1));
    if (world.hasPlatform()) world.platform().SetScreenSize(pixels);
    if (!EnsureGl()) return;
    textures_->Keep(holds_.held(), world.hasResources() ? &world.resources() : nullptr);
    const bool rebuilt = PrepareIfChanged(world, float(pixels.x) / float(pixels.y));
    if (!rebuilt && lastDigest_ != 0) {
        ++stats_.framesSkipped;
        return;
    }
    uint64_t digest = HashBytes(kHashSeed, &pixels, sizeof pixels);
    const uint64_t listDigest = list_.Digest(), uiDigest = uiMesh_.Digest(), fonts = textures_->fontVersions();
    digest = HashBytes(digest, &listDigest, sizeof listDigest);
    digest = HashBytes(digest, &uiDigest, sizeof uiDigest);
    digest = HashBytes(digest, &fonts, sizeof fonts);
    if (digest == lastDigest_) {
        ++stats_.framesSkipped;
        return;
    }
    Draw(world, pixels, 0);
    // Glyphs first met while drawing grew an atlas: its upload happened in this frame, so the digest is taken
    // after it and the next frame does not redraw for it.
    const uint64_t fontsAfter = textures_->fontVersions();
    if (fontsAfter != fonts) digest = 0;
    lastDigest_ = digest;
    window_->Swap();
}

void Renderer::WaitForGpu() {
    if (ready_) glFinish();
}

bool Renderer::DrawEmptySceneFrame() {
    if (!window_ || !EnsureGl() || !ScenePassesReady()) return false;
    const glm::ivec2 pixels = glm::max(window_->drawableSize(), glm::ivec2(1));
    if (scene_->Begin(pixels, 0)) {
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene_->Resolve(0);
    }
    window_->Swap();
    lastDigest_ = 0;   // the next frame is drawn afresh
    return CheckGl("empty scene frame");
}

bool Renderer::Screenshot(World& world, const std::filesystem::path& file, std::string& error) {
    if (!EnsureGl()) {
        error = "no GL context for a screenshot (see the log)";
        return false;
    }
    if (offscreen_) offscreen_->MakeCurrent();
    const glm::vec2 canvas = CanvasSizeFor(world);
    const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(canvas)), glm::ivec2(1));
    Prepare(world, float(pixels.x) / float(pixels.y));
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::vector<unsigned char> rgba(std::size_t(pixels.x) * std::size_t(pixels.y) * 4);
    if (ok) {
        Draw(world, pixels, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        ok = CheckGl("screenshot read");
    } else {
        error = "the offscreen framebuffer is incomplete";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
    lastDigest_ = 0;   // the window's next frame is drawn afresh
    if (!ok) {
        if (error.empty()) error = "GL failed while rendering the screenshot";
        return false;
    }
    // GL rows run bottom-up; PNG rows top-down. The picture is opaque.
    const std::size_t row = std::size_t(pixels.x) * 4;
    std::vector<unsigned char> flipped(rgba.size());
    for (int y = 0; y < pixels.y; ++y)
        std::copy_n(rgba.begin() + std::ptrdiff_t(std::size_t(pixels.y - 1 - y) * row), row,
                    flipped.begin() + std::ptrdiff_t(std::size_t(y) * row));
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), pixels.x, pixels.y, 4, flipped.data(), int(row))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
