// Transitions ease in and out and run in real time, as UI animations keep moving while the game is paused.
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A name never set counts as false, so a first SetBool(name, false) stores the value without
// raising the event.
void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    const bool changed = it == bools_.end() ? value : it->second != value;
    // Stored before the event runs, so a handler calling GetBool already reads the new value.
    // Bound poses are not touched here; Update notices the new goal.
    bools_[name] = value;
    if (changed) onBoolChanged.Invoke(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::BindBool(const std::string& name, AnimatorPose whenFalse, AnimatorPose whenTrue, float seconds) {
    // Progress starts at the end matching the parameter's present value, so binding never plays a
    // transition by itself.
    Binding b{name, std::move(whenFalse), std::move(whenTrue), std::max(seconds, 0.0f), GetBool(name) ? 1.0f : 0.0f};
    bindings_.push_back(std::move(b));
    Apply(bindings_.back());
}

bool Animator::IsInTransition() const {
    return std::any_of(bindings_.begin(), bindings_.end(), [this](const Binding& b) {
        // Exact float comparison works because Update clamps progress onto the goal and Snap
        // assigns it.
        return b.progress != (GetBool(b.name) ? 1.0f : 0.0f);
    });
}

void Animator::Snap() {
    for (Binding& b : bindings_) {
        b.progress = GetBool(b.name) ? 1.0f : 0.0f;
        Apply(b);
    }
}

void Animator::Apply(const Binding& b) {
    // Smoothstep: progress itself stays linear and only the drawn pose is eased, e.g. 0.25 gives
    // 0.0625 * 2.5 = 0.156.
    const float t = b.progress * b.progress * (3.0f - 2.0f * b.progress);
    // A property moves only when both poses give it; otherwise the node keeps its own value.
    if (b.off.anchoredPosition && b.on.anchoredPosition)
        if (auto* rt = RectTransform::Of(node()))
            rt->SetAnchoredPosition(glm::mix(*b.off.anchoredPosition, *b.on.anchoredPosition, t));
    if (b.off.scale && b.on.scale) node()->SetLocalScale(glm::mix(*b.off.scale, *b.on.scale, t));
    if (b.off.alpha && b.on.alpha) {
        auto* group = node()->GetComponent<CanvasGroup>();
        if (!group) group = node()->AddComponent<CanvasGroup>();
        group->alpha = glm::mix(*b.off.alpha, *b.on.alpha, t);
    }
}

void Animator::Update() {
    const float dt = static_cast<float>(world().time().unscaledDeltaTime());
    for (Binding& b : bindings_) {
        const float goal = GetBool(b.name) ? 1.0f : 0.0f;
        if (b.progress == goal) continue;
        // A 0.1 s frame on a 0.25 s binding advances by 0.4; zero seconds finishes in one update.
        const float step = b.seconds > 0.0f ? dt / b.seconds : 1.0f;
        // Stepping from the current progress lets a parameter flipped midway turn back without a
        // jump.
        b.progress = goal > b.progress ? std::min(goal, b.progress + step) : std::max(goal, b.progress - step);
        Apply(b);
    }
}

}  // namespace engine
