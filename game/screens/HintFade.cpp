// The fade runs on real time, so a paused game still finishes it; once faded the hint stops writing.
#include "game/screens/HintFade.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/InputController.h"

namespace game {

// The fade is quadratic, slow at first and then quicker: 0.125 s in, x is 0.5 and the opacity
// 0.75. The clamp holds it at 0 after 0.25 s.
float HintFade::AlphaAfter(double t) {
    const double x = std::clamp(t / kFadeSeconds, 0.0, 1.0);
    return static_cast<float>(1.0 - x * x);
}

void HintFade::OnEnable() {
    const GamePlayController* c = controller.get();
    // Only launches made after this showing count, so balls from earlier in the level don't fade
    // the hint.
    launchesWhenShown_ = c ? c->launchCount() : 0;
    doneAt_ = -1.0;
    if (engine::CanvasGroup* g = group.get()) g->alpha = 1.0f;
}

void HintFade::Update() {
    engine::CanvasGroup* g = group.get();
    if (!g) return;
    const double now = world().time().realTime();
    // The start is latched once per showing, so letting go of the drag doesn't undo the fade.
    if (!done()) {
        const GamePlayController* c = controller.get();
        const InputController* s = surface.get();
        const bool started = kind == Kind::Tap ? c && c->launchCount() > launchesWhenShown_ : s && s->isDrag;
        if (!started) return;
        doneAt_ = now;
    }
    const float alpha = AlphaAfter(now - doneAt_);
    if (g->alpha != alpha) g->alpha = alpha;
}

}  // namespace game
