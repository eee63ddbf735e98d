// The kicks are fixed when the shake starts and joined by straight lines, one equal slice of time each.
#include "engine/core/TweenShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// Moves a node along straight lines between random offsets from its start position. Begin captures
// the start and draws the offsets, each direction derived from the one before through TurnBack or
// by mirroring; Apply then only interpolates, drawing nothing more. TweenState::StepTo calls Begin
// before the first Apply, which needs the filled list.
glm::vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

TweenShake::TweenShake(Node* node, const glm::vec3& strength, double duration, const ShakeSettings& settings,
                       Random& random)
    : node_(node), strength_(strength), duration_(duration), settings_(settings), random_(random) {
    settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
}

glm::vec3 TweenShake::TurnBack(const glm::vec3& direction) {
    // Straight back, then turned by up to `randomness` degrees about an axis across the way back.
    const glm::vec3 back = -direction;
    // The cross product is perpendicular to the way back but vanishes when the random direction is
    // parallel to it; the fallback then crosses with x, or with y when back lies close to x.
    glm::vec3 axis = glm::cross(back, RandomDirection(random_));
    if (glm::length(axis) < 1e-4f)
        axis = glm::cross(back, std::abs(back.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    const float turn = glm::radians(random_.Range(0.0f, settings_.randomness));
    return glm::normalize(glm::angleAxis(turn, glm::normalize(axis)) * back);
}

void TweenShake::Begin() {
    start_ = node_->localPosition();
    // A vibrato of 10 over 0.5 s gives 5 segments and 6 offsets, the outer two zero.
    const long wanted = std::lround(static_cast<double>(settings_.vibrato) * duration_);
    const int segments = static_cast<int>(std::clamp(wanted, 2L, 100000L));
    kicks_.assign(static_cast<std::size_t>(segments) + 1, glm::vec3(0.0f));
    glm::vec3 direction = RandomDirection(random_);
    for (int i = 1; i < segments; ++i) {
        // Offset 2 mirrors 1, offset 3 turns freshly from 2, and offset 4 mirrors 3. With 5
        // segments, fading scales them by 0.8, 0.6, 0.4 and 0.2.
        const bool mirror = settings_.mode == ShakeRandomness::Harmonic && i % 2 == 0;
        direction = mirror ? -direction : TurnBack(direction);
        const float size =
            settings_.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        kicks_[static_cast<std::size_t>(i)] = direction * strength_ * size;
    }
}

void TweenShake::Apply(double k) {
    // Without this return, k = 1 would read kicks_[i + 1] past the end. It also restores the exact
    // start, unrounded even when snapping.
    if (k >= 1.0) {
        node_->SetLocalPosition(start_);
        return;
    }
    const double along = std::max(k, 0.0) * static_cast<double>(kicks_.size() - 1);
    // With 6 offsets, k = 0.5 gives along = 2.5: halfway between offsets 2 and 3.
    const auto i = static_cast<std::size_t>(along);
    const auto f = static_cast<float>(along - static_cast<double>(i));
    glm::vec3 p = start_ + kicks_[i] + (kicks_[i + 1] - kicks_[i]) * f;
    if (settings_.snapping) p = glm::round(p);
    node_->SetLocalPosition(p);
}

void TweenShake::Rewind() {
    node_->SetLocalPosition(start_);
}

}  // namespace engine
