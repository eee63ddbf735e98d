// Impostors (balls, studs) find their silhouette per pixel, where multisampling alone would leave it hard (a
// discarded pixel loses all its samples): the ball pass hands its edge coverage to the samples instead. The
// edge filter needs no such help: it smooths every contrast of the finished view, whatever drew it.
#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

// Smooths the edges of a 3D view, either by drawing it into a multisampled target that is blitted
// out, or by filtering it after it was drawn straight into the caller's framebuffer. A frame runs
// through Begin, the caller's drawing and then Resolve, which relies on the size Begin recorded
// and belongs only after a Begin that returned true. The mode can only fall: too few samples turn
// multisampling into the edge filter, and a target or copy that cannot be made turns smoothing off
// for good. GL objects are made on demand, with the context current, and remade when the size
// changes.
const char* SceneTarget::NameOf(Antialiasing mode) {
    switch (mode) {
    case Antialiasing::Multisample: return "msaa";
    case Antialiasing::EdgeFilter: return "filter";
    case Antialiasing::Off: break;
    }
    return "off";
}

// Searches a lower-cased copy for the known names, so "Software Rasterizer" matches as well. A
// null name counts as hardware. The lambda takes an unsigned char because tolower is undefined for
// most negative values.
bool SceneTarget::IsSoftwareRasterizer(const char* renderer) {
    if (!renderer) return false;
    std::string name = renderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// An empty variable counts as unset. The match is exact, so "MSAA" is logged and the choice falls
// to the renderer's name.
Antialiasing SceneTarget::ChooseMode() {
    if (const char* asked = std::getenv("MOSAIC_ANTIALIAS"); asked && *asked) {
        const std::string a = asked;
        if (a == "off") return Antialiasing::Off;
        if (a == "msaa") return Antialiasing::Multisample;
        if (a == "filter") return Antialiasing::EdgeFilter;
        Log::Error("MOSAIC_ANTIALIAS=" + a + " is none of off, msaa, filter; the renderer picks the edges' method");
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return IsSoftwareRasterizer(renderer) ? Antialiasing::EdgeFilter : Antialiasing::Multisample;
}

SceneTarget::SceneTarget(Antialiasing mode) : mode_(mode) {
    if (mode_ != Antialiasing::Multisample) return;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A limit of 8 gives 4 samples and a limit of 2 gives 2. A limit of 0 or 1 gives 1, which
    // would smooth nothing, so the edge filter takes over.
    samples_ = std::clamp(int(most), 1, kSamples);
    if (samples_ < 2) mode_ = Antialiasing::EdgeFilter;
}

SceneTarget::~SceneTarget() {
    Release();
    // Release leaves the vertex array alone, since it does not depend on the size. The program
    // goes with filter_, so the context must still be current here.
    if (filterVao_) glDeleteVertexArrays(1, &filterVao_);
}

// Works on a half-built target too, as names still at 0 are skipped. Zeroing the sizes makes the
// next use see a new size and build again.
void SceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolved_) glDeleteFramebuffers(1, &resolved_);
    if (resolvedColor_) glDeleteRenderbuffers(1, &resolvedColor_);
    if (copy_) glDeleteFramebuffers(1, &copy_);
    if (copyTexture_) glDeleteTextures(1, &copyTexture_);
    framebuffer_ = color_ = depth_ = resolved_ = resolvedColor_ = copy_ = copyTexture_ = 0;
    size_ = copySize_ = glm::ivec2(0);
}

bool SceneTarget::Make(glm::ivec2 pixels) {
    // The old storage goes first, so two sizes are not held at once. This also drops the
    // single-sampled copy, which Resolve makes again at the new size.
    Release();
    if (!MakeMultisampled(pixels)) {
        Release();
        mode_ = Antialiasing::Off;
        return false;
    }
    size_ = pixels;
    return CheckGl("scene target");
}

bool SceneTarget::MakeMultisampled(glm::ivec2 pixels) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, pixels.x, pixels.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Colour and depth need the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("renderer: no multisampled target can be made; the 3D view is drawn with hard edges");
    return false;
}

bool SceneTarget::MakeFilterCopy(glm::ivec2 pixels) {
    // The program and its vertex array are built once and kept across size changes. The array
    // stays empty, because the vertex shader works from gl_VertexID alone.
    if (!filter_) {
        filter_ = ShaderProgram::Build("edge filter", shaders::kEdgeFilterVertex, shaders::kEdgeFilterFragment);
        if (!filter_) {
            Log::Error("renderer: the edge filter cannot be built; the 3D view is drawn with hard edges");
            return false;
        }
        glGenVertexArrays(1, &filterVao_);
    }
    glGenTextures(1, &copyTexture_);
    glBindTexture(GL_TEXTURE_2D, copyTexture_);
    // Storage made this way cannot be resized, so a new size needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, pixels.x, pixels.y);
    // The filter's taps fall between texels, which linear sampling blends; clamping keeps taps
    // beyond the border on the nearest edge pixel instead of the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &copy_);
    glBindFramebuffer(GL_FRAMEBUFFER, copy_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("renderer: the edge filter's copy cannot be made; the 3D view is drawn with hard edges");
    return false;
}

// After false the caller must bind its own framebuffer, as a failed attempt may have changed the
// binding. Nothing is cleared here.
bool SceneTarget::Begin(glm::ivec2 pixels, GLuint framebuffer) {
    if (mode_ == Antialiasing::Off) return false;
    if (mode_ == Antialiasing::EdgeFilter) {
        size_ = pixels;   // its copy is made when first needed
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    } else {
        if (pixels != size_ && !Make(pixels)) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    glViewport(0, 0, pixels.x, pixels.y);
    return true;
}

void SceneTarget::Resolve(GLuint framebuffer) {
    if (mode_ == Antialiasing::EdgeFilter) {
        Filter(framebuffer);
        return;
    }
    // A multisampled blit needs a destination of the very same format, which a window's own buffer (often
    // without alpha, or BGRA) need not be: there it goes through a single-sampled copy.
    const bool direct = framebuffer != 0;
    // Made only when the window is the destination, then kept until Release, so it has the
    // target's size.
    if (!direct && !resolved_) {
        glGenFramebuffers(1, &resolved_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glGenRenderbuffers(1, &resolvedColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor_);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, direct ? framebuffer : resolved_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Both sides are single-sampled by now, so this blit may convert between colour formats.
    if (!direct) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// The view is copied out (a shader cannot read the buffer it draws into) and drawn back through the filter
// by one triangle over the whole frame.
void SceneTarget::Filter(GLuint framebuffer) {
    if (size_ != copySize_) {
        // Release zeroes size_, so the new size is held here and put back once the copy exists.
        const glm::ivec2 size = size_;
        Release();
        if (!MakeFilterCopy(size) || !CheckGl("edge filter copy")) {
            Release();
            // The view already stands in the framebuffer, so giving up just leaves it with hard
            // edges.
            mode_ = Antialiasing::Off;
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            return;
        }
        size_ = copySize_ = size;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The triangle lies at a fixed depth and must replace every pixel, so neither the scene's
    // depth nor blending may interfere.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    filter_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copyTexture_);
    glUniform1i(filter_->Uniform("uView"), 0);
    glUniform2f(filter_->Uniform("uTexel"), 1.0f / float(size_.x), 1.0f / float(size_.y));
    glBindVertexArray(filterVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
