// GL ES 3.0 only, so that what runs here runs on phones. Focus changes of the window reach the components
// at once, as a phone's app switch would.
#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Creates the window and its GL context, feeds window events to the world and puts finished frames
// on screen. The constructor runs only once both handles exist, so the other methods use them
// without null checks. RunFrame empties the event queue and merely records a wish to quit, which
// the owner reads through quitRequested.
std::unique_ptr<Window> Window::Open(const std::string& title, glm::ivec2 size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                          size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just made this one; with 0 a
    // swap does not wait for the display.
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    Log::Trace(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RunFrame(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Listeners run before the window's own handling and ahead of the filter below, so they
        // also get events that are not window events.
        for (auto& listener : listeners_) listener(event);
        if (event.type == SDL_QUIT) quitRequested_ = true;
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendApplicationFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: world.SendApplicationFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: world.SendApplicationPause(true); break;
            case SDL_WINDOWEVENT_RESTORED: world.SendApplicationPause(false); break;
            case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
            default: break;
        }
    }
}

// In pixels, which can exceed the window's size on a high-density display: a 540 by 960 window at
// scale 2 gives 1080 by 1920.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::Present(const glm::vec4& clearColor) {
    // Asked anew each time because the window is resizable, and a viewport kept from before would
    // no longer fit.
    const glm::ivec2 size = drawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Swap();
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
