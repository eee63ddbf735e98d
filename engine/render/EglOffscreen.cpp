// The context draws into framebuffer objects only, so the surface (if any) is 1x1.
#include "engine/render/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Builds a GL ES context without a window and tears it down again. Create picks a display, then a
// configuration, a context and, on the default display only, a pbuffer, and ends by making them
// current. Each handle goes into the object as soon as it is usable, so a later failure just
// returns null and the destructor frees what exists so far.
EGLDisplay SurfacelessDisplay() {
    // Asked without a display, EGL lists its client extensions, or returns null where it has none
    // to report; either way the caller falls back to the default display.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) return EGL_NO_DISPLAY;
    return getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<EglOffscreen> EglOffscreen::Create() {
    std::unique_ptr<EglOffscreen> self(new EglOffscreen());
    bool surfaceless = true;
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        surfaceless = false;
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            Log::Error("offscreen GL: no EGL display");
            return nullptr;
        }
    }
    // Stored only once eglInitialize has succeeded: the destructor takes a non-null display_ as
    // one it must terminate.
    self->display_ = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    // The surface type must be given even when no surface is wanted, since EGL otherwise asks for
    // window support; a mask of 0 accepts any configuration.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                       EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A search that matches nothing still succeeds, with a count of 0, so both results are
    // checked.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        Log::Error("offscreen GL: no GL ES 3 configuration");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::Error("offscreen GL: no GL ES 3.0 context (EGL error " + std::to_string(eglGetError()) + ")");
        return nullptr;
    }
    self->context_ = context;
    if (!surfaceless) {
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        self->surface_ = eglCreatePbufferSurface(display, config, pbuffer);
    }
    if (!self->MakeCurrent()) {
        Log::Error("offscreen GL: cannot make the context current (EGL error " + std::to_string(eglGetError()) + ")");
        return nullptr;
    }
    Log::Trace(std::string("offscreen GL: ") + (surfaceless ? "surfaceless" : "pbuffer") + " EGL " +
               std::to_string(major) + "." + std::to_string(minor));
    return self;
}

bool EglOffscreen::MakeCurrent() {
    // A null surface_ stands for no surface at all, as on the surfaceless platform.
    EGLSurface surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), surface, surface, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

EglOffscreen::~EglOffscreen() {
    if (!display_) return;
    auto display = static_cast<EGLDisplay>(display_);
    // The context is released first, because EGL puts off destroying a context or surface that is
    // still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    eglTerminate(display);
}

}  // namespace engine
