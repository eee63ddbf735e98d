// What a tween animates. A track captures its start value when the tween starts, after its delay, and turns
// an eased progress into a value; the timing around it (delay, duration, easing, sequences) is the tween's
// own.
#pragma once
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void Begin() = 0;  // capture the start value; called once, however often the tween restarts
    virtual void Apply(double k) = 0;  // k: eased progress; 0 is the start, exactly 1 puts the end value
    virtual void Rewind() = 0;         // put the start value back
};

// The value between `from` and `to` at progress k: from + (to - from) * k, with rotations taking the short
// way.
template <class T>
T TweenLerp(const T& from, const T& to, double k) {
    return from + (to - from) * static_cast<float>(k);
}
template <>
inline glm::quat TweenLerp(const glm::quat& from, const glm::quat& to, double k) {
    return glm::slerp(from, to, static_cast<float>(k));
}

// A value read and written through a getter and a setter: a position, a scale, a float, a colour.
template <class T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

    void Begin() override { from_ = get_(); }
    // The end is put as given, not recomputed, so a tween always lands on its value to the last bit.
    void Apply(double k) override { set_(k == 1.0 ? to_ : TweenLerp(from_, to_, k)); }
    void Rewind() override { set_(from_); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    T from_{};
};

}  // namespace engine
