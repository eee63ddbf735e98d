// The value-animation library. A tween moves one value from where it stands when the tween starts to a given
// end over a duration; a sequence strings tweens, pauses and calls together. The world owns one Tweener and
// updates it once a frame, after the routines and before physics.
//
//   world.tweens().LocalMove(ball, glm::vec3(0.0f), 0.3).OnComplete([this] { Land(); });
//   Tween fade = tweens.Sequence()
//                    .Append(tweens.Float(group, getAlpha, setAlpha, 1.0f, 0.2).SetEase(Ease::Linear))
//                    .Join(tweens.Float(panel, getY, setY, 0.0f, 0.2).SetEase(Ease::Linear))
//                    .OnComplete([this] { ArmBackdrop(); });
//   fade.Kill();
//
// How time works:
// - The value at t seconds past the delay is from + (to - from) * ease(t / duration); `from` is read when the
//   tween starts, after its delay. The easing is out-quad unless set. A duration of 0 jumps to the end on the
//   tween's first update.
// - A tween made during frame N first advances in frame N+1, by that frame's step, like a routine's wait; one
//   made before the first frame advances in frame 1. So a 0.3 s tween made in frame N ends in frame N+18.
// - Game time by default, which stops at time scale 0; SetUpdate(true) runs a tween on real time.
// - A tween ends exactly on its end value, then runs its OnComplete once, and is gone. A killed tween keeps
//   the value it has and never calls back; Kill(true) completes it first.
// - The world kills the tweens of a node or component it destroys (KillTarget), and every sequence holding
// one,
//   so no tween touches a dead object and no callback of theirs runs. A node tween also ends by itself if its
//   node is deleted some other way.
// - Making, killing and completing tweens and RestartAll are all safe from inside a tween's callback.
//   Completing or restarting the tween whose own callback is running takes effect when its step ends.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ease.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenShake.h"

namespace engine {

class Node;
class Random;
class Time;
class TweenTrack;
struct TweenState;

class Tweener {
public:
    Tweener(const Time& time, Random& random);  // frame numbers from `time`, shake kicks from `random`
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    ~Tweener();

    // --- node transforms; the node is the target ---
    Tween Move(Node* node, const glm::vec3& to, double duration);       // world position
    Tween LocalMove(Node* node, const glm::vec3& to, double duration);  // local position
    Tween Rotate(Node* node, const glm::quat& to, double duration);     // world rotation, the short way
    Tween Rotate(Node* node, const glm::vec3& eulerDegrees, double duration);  // Euler as Node uses them
    Tween LocalRotate(Node* node, const glm::quat& to, double duration);
    Tween LocalRotate(Node* node, const glm::vec3& eulerDegrees, double duration);
    Tween Scale(Node* node, const glm::vec3& to, double duration);  // local scale
    Tween Scale(Node* node, float to, double duration);             // the same on every axis
    // Shakes the local position within `strength` (a sphere for a float, a box for a vector) and ends
    // exactly where it began. Linear unless eased otherwise.
    Tween ShakePosition(Node* node, double duration, float strength, const ShakeSettings& settings = {});
    Tween ShakePosition(Node* node, double duration, const glm::vec3& strength,
                        const ShakeSettings& settings = {});

    // --- values behind a getter and a setter; the target is whatever owns the value ---
    Tween Float(const void* target, std::function<float()> get, std::function<void(float)> set, float to,
                double duration);
    Tween Float(float* value, float to, double duration);  // the value is the target
    Tween Color(const void* target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                const glm::vec4& to, double duration);
    // An image's fill amount: a float tween whose end and every value set stay within [0, 1].
    Tween FillAmount(const void* target, std::function<float()> get, std::function<void(float)> set, float to,
                     double duration);

    // --- sequences ---
    Tween Sequence();  // empty; build it on the handle: Append, Join, AppendInterval, AppendCallback

    // --- control ---
    // Kills every running tween of `target` and every sequence holding one; complete: jump them to their ends
    // and run their callbacks first. Tweens made by those callbacks are left running.
    void KillTarget(const void* target, bool complete = false);
    // Puts every running tween back to the start values it captured at its first start and runs it again from
    // its beginning, delay included, as if made now.
    void RestartAll();
    std::size_t activeCount() const;  // running tweens and sequences; tweens inside a sequence not counted

    void Update(double gameDelta, double realDelta);  // the world's pass, once a frame

private:
    friend class Tween;

    std::shared_ptr<TweenState> NewState(const void* target, double duration);
    Tween AddNodeTween(Node* node, double duration, std::unique_ptr<TweenTrack> track);
    Tween AddValueTween(const void* target, double duration, std::unique_ptr<TweenTrack> track);
    void Drive(TweenState& tween, double time);
    void Complete(TweenState& tween);
    void Restart(TweenState& tween);
    void Kill(TweenState& tween);
    void Insert(TweenState& sequence, const std::shared_ptr<TweenState>& item, bool join);
    void InsertInterval(TweenState& sequence, double seconds);
    void InsertCallback(TweenState& sequence, std::function<void()> action);
    bool CanBuild(const TweenState& sequence) const;
    void Compact();

    const Time& time_;
    Random& random_;
    std::vector<std::shared_ptr<TweenState>> tweens_;  // top level, in the order made
    int busy_ = 0;  // >0 while tweens are stepped; removal waits until it ends
};

}  // namespace engine
