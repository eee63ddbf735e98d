// Motion is written from real time, not game time: it goes on while the game is paused at time scale 0, as a
// loading screen does. On hide the widget is put back where it was built.
#include "game/screens/UiMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float kTau = 6.2831853f;

float OutBack(float x) {  // a little past whole and back, as a popup lands
    const float c = 1.6f;
    const float y = x - 1.0f;
    return 1.0f + (c + 1.0f) * y * y * y + c * y * y;
}

}  // namespace

UiMotion::Pose UiMotion::At(double t) const {
    Pose pose;
    const float cycle = period > 0.0f ? float(std::fmod(t / period + phase, 1.0)) : 0.0f;
    switch (kind) {
        case Kind::Bob: pose.offset.y = amount * std::sin(kTau * cycle); break;
        case Kind::Swing: pose.offset.x = amount * std::sin(kTau * cycle); break;
        case Kind::Tap: {
            // Down over the first fifth of a cycle, up over the next, then rest.
            const float press = cycle < 0.2f ? cycle / 0.2f : cycle < 0.4f ? (0.4f - cycle) / 0.2f : 0.0f;
            pose.scale = 1.0f - amount * press;
            break;
        }
        case Kind::PopIn: {
            const float x = period > 0.0f ? std::clamp(float(t) / period, 0.0f, 1.0f) : 1.0f;
            pose.scale = (1.0f - amount) + amount * OutBack(x);
            pose.alpha = 0.25f + 0.75f * std::min(1.0f, x * 1.5f);  // never wholly gone: it is shown
            break;
        }
    }
    return pose;
}

void UiMotion::OnEnable() {
    shownAt_ = world().time().realTime();
    if (!hasHome_)
        if (auto* rt = engine::RectTransform::Of(node())) {
            home_ = rt->anchoredPosition();
            hasHome_ = true;
        }
    Apply(At(0.0));
}

void UiMotion::OnDisable() { Apply(Pose{}); }

bool UiMotion::moving() const {
    return isActiveAndEnabled() && (kind != Kind::PopIn || world().time().realTime() - shownAt_ <= period + 0.05);
}

void UiMotion::Update() {
    const double t = world().time().realTime() - shownAt_;
    if (kind == Kind::PopIn && t > period + 0.05) return;  // landed: nothing more to draw
    Apply(At(t));
}

void UiMotion::Apply(const Pose& pose) {
    if (hasHome_)
        if (auto* rt = engine::RectTransform::Of(node())) rt->SetAnchoredPosition(home_ + restOffset + pose.offset);
    node()->SetLocalScale(glm::vec3(pose.scale * restScale, pose.scale * restScale, 1.0f));
    if (engine::CanvasGroup* group = fade.get()) group->alpha = pose.alpha;
}

}  // namespace game
