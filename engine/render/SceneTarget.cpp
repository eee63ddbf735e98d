// Impostors (balls, studs) find their silhouette per pixel, where multisampling alone would leave it hard (a
// discarded pixel loses all its samples): the ball pass hands its edge coverage to the samples instead.
#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* SceneTarget::NameOf(Antialiasing mode) {
    return mode == Antialiasing::Multisample ? "msaa" : "off";
}

Antialiasing SceneTarget::ChooseMode() {
    if (const char* asked = std::getenv("MOSAIC_ANTIALIAS"); asked && *asked) {
        const std::string a = asked;
        if (a == "off") return Antialiasing::Off;
        if (a != "msaa") Log::Error("MOSAIC_ANTIALIAS=" + a + " is neither off nor msaa; edges are multisampled");
    }
    return Antialiasing::Multisample;
}

SceneTarget::SceneTarget(Antialiasing mode) : mode_(mode) {
    if (mode_ != Antialiasing::Multisample) return;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::clamp(int(most), 1, kSamples);
    if (samples_ < 2) mode_ = Antialiasing::Off;
}

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolved_) glDeleteFramebuffers(1, &resolved_);
    if (resolvedColor_) glDeleteRenderbuffers(1, &resolvedColor_);
    framebuffer_ = color_ = depth_ = resolved_ = resolvedColor_ = 0;
    size_ = glm::ivec2(0);
}

bool SceneTarget::Make(glm::ivec2 pixels) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, pixels.x, pixels.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("renderer: no multisampled target can be made; the 3D view is drawn with hard edges");
        Release();
        mode_ = Antialiasing::Off;
        return false;
    }
    size_ = pixels;
    return CheckGl("scene target");
}

bool SceneTarget::Begin(glm::ivec2 pixels) {
    if (mode_ == Antialiasing::Off) return false;
    if (pixels != size_ && !Make(pixels)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, pixels.x, pixels.y);
    return true;
}

void SceneTarget::Resolve(GLuint framebuffer) {
    // A multisampled blit needs a destination of the very same format, which a window's own buffer (often
    // without alpha, or BGRA) need not be: there it goes through a single-sampled copy.
    const bool direct = framebuffer != 0;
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
    if (!direct) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace engine
