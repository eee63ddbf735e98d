// The standard polynomial, sine and back curves.
#include "engine/core/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

double EaseValue(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
        case Ease::OutCubic: {
            const double u = 1.0 - t;
            return 1.0 - u * u * u;
        }
        case Ease::InOutSine:
            return 0.5 * (1.0 - std::cos(std::numbers::pi * t));
        case Ease::OutBack: {
            // The usual overshoot constant: about a tenth past the end at its peak.
            constexpr double kOvershoot = 1.70158;
            const double u = t - 1.0;
            return 1.0 + (kOvershoot + 1.0) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

}  // namespace engine
