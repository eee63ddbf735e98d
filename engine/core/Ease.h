// Easing curves: how a tween's progress, 0 at its start and 1 at its end, bends over its duration.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the tweener's default: fast start, gentle landing
    InOutQuad,
    OutCubic,
    InOutSine,
    OutBack,  // overshoots the end a little, then settles on it
};

// The eased progress for a linear progress t, which is clamped to [0, 1]. Every curve gives 0 at 0 and 1
// at 1.
double EaseValue(Ease ease, double t);

}  // namespace engine
