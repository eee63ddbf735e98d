// Mouse events that SDL synthesises from touches are dropped, so a touch screen is not seen twice.
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/input/CanvasSpace.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

// Translates SDL events from the window into queued pointer, wheel, pinch and key input. The
// constructor subscribes Handle to the window, and Handle passes mouse and touch positions through
// ToCanvas before queueing them, so the queue holds canvas coordinates. A right-button drag is
// played as two pointers placed symmetrically about an anchor; pinching_ and pinchAnchor_ carry it
// from press to release, with MovePinch handling the motion between. Real fingers keep their
// pointer id in fingers_ from down to up.
constexpr int kPinchA = 100;
constexpr int kPinchB = 101;
constexpr float kPinchStartHalf = 120.0f;   // canvas units either side of the anchor

}  // namespace

SdlInputSource::SdlInputSource(Window& window, Input& input) : window_(window), input_(input) {
    // The callback holds its own share of the flag, so it can still read it after this source is
    // destroyed; it must check the flag before touching any member.
    window_.AddEventListener([this, alive = alive_](const SDL_Event& e) {
        if (*alive) Handle(e);
    });
    input_.router().SetHovering(0, true);
}

// Mouse positions come in logical window units while CanvasSpace is given drawable pixels, so the
// point is scaled first. With an 800x600 window and a 1600x1200 drawable the ratio is 2, and (100,
// 50) becomes (200, 100). Clamping both sizes to at least 1 avoids a division by zero.
glm::vec2 SdlInputSource::ToCanvas(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.handle(), &w, &h);
    const glm::vec2 drawable = glm::vec2(glm::max(window_.drawableSize(), glm::ivec2(1)));
    const glm::vec2 ratio = drawable / glm::max(glm::vec2(float(w), float(h)), glm::vec2(1.0f));
    CanvasSpace space;
    space.pixels = drawable;
    return space.FromWindow(glm::vec2(x, y) * ratio);
}

void SdlInputSource::MovePinch(glm::vec2 mouse) {
    // Only horizontal travel changes the spread. Moving 50 units right gives a half-width of 170;
    // moving 200 left would give -80 and is held at 15, so the two pointers never meet or swap
    // sides.
    const float half = std::max(15.0f, kPinchStartHalf + (mouse.x - pinchAnchor_.x));
    input_.Queue({PointerAction::Move, kPinchA, pinchAnchor_ - glm::vec2(half, 0.0f), 0});
    input_.Queue({PointerAction::Move, kPinchB, pinchAnchor_ + glm::vec2(half, 0.0f), 0});
}

void SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 p = ToCanvas(float(e.button.x), float(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                input_.Queue({down ? PointerAction::Press : PointerAction::Release, 0, p, 0});
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                const PointerAction action = down ? PointerAction::Press : PointerAction::Release;
                if (down) {
                    // A second right press during a pinch must not move the anchor or press the
                    // two pointers again.
                    if (pinching_) return;
                    pinching_ = true;
                    pinchAnchor_ = p;
                } else if (!pinching_) {
                    // A release whose press was not seen has no pinch to end, so nothing is
                    // queued.
                    return;
                } else {
                    pinching_ = false;
                }
                // The release repeats MovePinch's formula, so both pointers lift where the drag
                // has brought them.
                const float half = down ? kPinchStartHalf : std::max(15.0f, kPinchStartHalf + (p.x - pinchAnchor_.x));
                input_.Queue({action, kPinchA, pinchAnchor_ - glm::vec2(half, 0.0f), 0});
                input_.Queue({action, kPinchB, pinchAnchor_ + glm::vec2(half, 0.0f), 0});
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 p = ToCanvas(float(e.motion.x), float(e.motion.y));
            // While a pinch runs, motion drives its two pointers and pointer 0 stays where it was.
            if (pinching_) MovePinch(p);
            else input_.Queue({PointerAction::Move, 0, p, 0});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // The precise value keeps the fractions of smooth scrolling; the whole step count is
            // used when it is zero.
            const float steps = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : float(e.wheel.y);
            input_.QueueWheel(steps);
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // The factor multiplies per step, so equal scrolling up and down cancels out: two
            // steps up give 1.15 * 1.15 = 1.3225, one step down about 0.87.
            input_.QueuePinch(ToCanvas(float(mx), float(my)), std::pow(1.15f, steps), 6);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are fractions of the window.
            int w = 0, h = 0;
            SDL_GetWindowSize(window_.handle(), &w, &h);
            const glm::vec2 p = ToCanvas(e.tfinger.x * float(w), e.tfinger.y * float(h));
            const long long key = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // Takes the lowest id not in use. With fingers 0 and 1 down, lifting 0 lets the
                // next finger become 0 again while 1 keeps its id.
                int id = 0;
                while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
                fingers_[key] = id;
                input_.Queue({PointerAction::Press, id, p, 0});
                return;
            }
            auto it = fingers_.find(key);
            // Motion or lift of a finger with no recorded press is ignored.
            if (it == fingers_.end()) return;
            input_.Queue({e.type == SDL_FINGERUP ? PointerAction::Release : PointerAction::Move, it->second, p, 0});
            // The id is freed only after its release has been queued, since that event reads it
            // through the iterator.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key queues one press.
            if (e.key.repeat) return;
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            // The cast matters because tolower is undefined for negative char values, which the
            // bytes of a non-ASCII key name can be.
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            input_.QueueKey(name, e.type == SDL_KEYDOWN);
            break;
        }
        default: break;
    }
}

}  // namespace engine
