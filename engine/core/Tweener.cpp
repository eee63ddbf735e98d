// Tweens live in the order they were made and are stepped in that order. Nothing is removed while a step is
// under way (a callback may be running inside it); finished and killed tweens are dropped when it ends.
#include "engine/core/Tweener.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TweenState.h"
#include "engine/core/TweenTrack.h"

namespace engine {
namespace {

// Makes tween states, keeps them in one list and moves them on once a frame. The builders wrap
// what is animated in a track and hand it to NewState's entry, while a sequence has no track and
// holds items that it steps itself. Update passes each due top-level tween through Drive, which
// Complete also uses, with an infinite time so that everything left in the tween falls due. Passes
// that step tweens raise the counter busy_, and dead or nested entries leave the list only once it
// is back at zero, so indexes hold while callbacks run.
constexpr double kForever = std::numeric_limits<double>::infinity();

// The rotation Node::SetLocalEulerAngles would give, read off a node rather than restating its convention.
glm::quat EulerRotation(const glm::vec3& degrees) {
    Node probe;
    probe.SetLocalEulerAngles(degrees);
    return probe.localRotation();
}

// A unit quaternion is kept to the bit, so that the tween lands on exactly the rotation it was given.
glm::quat Unit(const glm::quat& q) {
    const float lengthSquared = glm::dot(q, q);
    // Normalizing can change the last bits even of a quaternion that is already of unit length, so
    // one within a millionth is returned untouched. One of length 2 has a squared length of 4 and
    // is scaled.
    return std::abs(lengthSquared - 1.0f) < 1e-6f ? q : glm::normalize(q);
}

template <class T>
std::unique_ptr<TweenTrack> MakeTrack(std::function<T()> get, std::function<void(T)> set, const T& to) {
    return std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to);
}

}  // namespace

// Both are kept by reference and must outlive the tweener.
Tweener::Tweener(const Time& time, Random& random) : time_(time), random_(random) {}

Tweener::~Tweener() = default;

// --- making tweens ---

std::shared_ptr<TweenState> Tweener::NewState(const void* target, double duration) {
    if (duration < 0.0) {
        Log::Error("tween: negative duration " + std::to_string(duration) + " taken as 0");
        duration = 0.0;
    }
    auto state = std::make_shared<TweenState>();
    state->owner = this;
    state->target = target;
    state->duration = duration;
    // Update skips a tween until the frame number is above this one: made in frame 5, it first
    // moves in frame 6, wherever in frame 5 it was made.
    state->bornFrame = time_.frameCount();
    tweens_.push_back(state);
    return state;
}

// The lambdas built by Move and its kin capture the node pointer without using it, so a null node
// gets this far and is turned away here with an empty handle.
Tween Tweener::AddNodeTween(Node* node, double duration, std::unique_ptr<TweenTrack> track) {
    if (!node) {
        Log::Error("tween: a node tween was given no node");
        return {};
    }
    auto state = NewState(node, duration);
    state->node = Ref<Node>(node);
    // An empty Ref alone could not tell a node that has gone from a value tween that never had
    // one.
    state->hasNode = true;
    state->track = std::move(track);
    return Tween(state);
}

Tween Tweener::AddValueTween(const void* target, double duration, std::unique_ptr<TweenTrack> track) {
    auto state = NewState(target, duration);
    state->track = std::move(track);
    return Tween(state);
}

// Start and end are both world positions, so a parent that moves meanwhile does not bend the path,
// whereas the path of LocalMove goes along with the parent.
Tween Tweener::Move(Node* node, const glm::vec3& to, double duration) {
    return AddNodeTween(node, duration,
                        MakeTrack<glm::vec3>([node] { return node->position(); },
                                             [node](glm::vec3 p) { node->SetPosition(p); }, to));
}

Tween Tweener::LocalMove(Node* node, const glm::vec3& to, double duration) {
    return AddNodeTween(node, duration,
                        MakeTrack<glm::vec3>([node] { return node->localPosition(); },
                                             [node](glm::vec3 p) { node->SetLocalPosition(p); }, to));
}

Tween Tweener::Rotate(Node* node, const glm::quat& to, double duration) {
    return AddNodeTween(
        node, duration,
        MakeTrack<glm::quat>([node] { return node->rotation(); },
                             [node](glm::quat q) { node->SetRotation(q); }, Unit(to)));
}

// The angles become one rotation before the tween starts, so turns are not counted: from zero, (0,
// 350, 0) goes 10 degrees backwards, not 350 forwards.
Tween Tweener::Rotate(Node* node, const glm::vec3& eulerDegrees, double duration) {
    return Rotate(node, EulerRotation(eulerDegrees), duration);
}

Tween Tweener::LocalRotate(Node* node, const glm::quat& to, double duration) {
    return AddNodeTween(
        node, duration,
        MakeTrack<glm::quat>([node] { return node->localRotation(); },
                             [node](glm::quat q) { node->SetLocalRotation(q); }, Unit(to)));
}

Tween Tweener::LocalRotate(Node* node, const glm::vec3& eulerDegrees, double duration) {
    return LocalRotate(node, EulerRotation(eulerDegrees), duration);
}

Tween Tweener::Scale(Node* node, const glm::vec3& to, double duration) {
    return AddNodeTween(node, duration,
                        MakeTrack<glm::vec3>([node] { return node->localScale(); },
                                             [node](glm::vec3 s) { node->SetLocalScale(s); }, to));
}

Tween Tweener::Scale(Node* node, float to, double duration) {
    return Scale(node, glm::vec3(to), duration);
}

Tween Tweener::ShakePosition(Node* node, double duration, float strength, const ShakeSettings& settings) {
    return ShakePosition(node, duration, glm::vec3(strength), settings);
}

Tween Tweener::ShakePosition(Node* node, double duration, const glm::vec3& strength,
                             const ShakeSettings& settings) {
    // The shake takes the duration before NewState has corrected a negative one, so it is clamped
    // here too and both work with the same length.
    Tween tween = AddNodeTween(
        node, duration,
        std::make_unique<TweenShake>(node, strength, std::max(duration, 0.0), settings, random_));
    // Easing the clock of a shake would bunch its kicks together.
    return tween.SetEase(Ease::Linear);
}

Tween Tweener::Float(const void* target, std::function<float()> get, std::function<void(float)> set, float to,
                     double duration) {
    return AddValueTween(target, duration, MakeTrack<float>(std::move(get), std::move(set), to));
}

Tween Tweener::Float(float* value, float to, double duration) {
    if (!value) {
        Log::Error("tween: a float tween was given no value");
        return {};
    }
    // The address doubles as the target, so KillTarget(value) finds this tween. The float must
    // stay in place while the tween runs.
    return Float(
        value, [value] { return *value; }, [value](float v) { *value = v; }, to, duration);
}

Tween Tweener::Color(const void* target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                     const glm::vec4& to, double duration) {
    return AddValueTween(target, duration, MakeTrack<glm::vec4>(std::move(get), std::move(set), to));
}

Tween Tweener::FillAmount(const void* target, std::function<float()> get, std::function<void(float)> set,
                          float to, double duration) {
    // An overshooting ease must not push a fill past full or below empty.
    auto clamped = [set = std::move(set)](float v) { set(std::clamp(v, 0.0f, 1.0f)); };
    // The end is clamped as well as the setter, or the timing would suffer: from 0 to 1.5, the
    // fill would already be full at two thirds of the progress and then stand still.
    return Float(target, std::move(get), std::move(clamped), std::clamp(to, 0.0f, 1.0f), duration);
}

Tween Tweener::Sequence() {
    // A sequence has no target of its own; KillTarget finds it through the items it holds. Its
    // duration starts at 0 and grows with each item.
    auto state = NewState(nullptr, 0.0);
    state->sequence = true;
    return Tween(state);
}

// --- building sequences ---

bool Tweener::CanBuild(const TweenState& sequence) const {
    if (!sequence.sequence) {
        Log::Error("tween: only a sequence takes appended items");
        return false;
    }
    // Once it has advanced, its clock may be past the place of a new item. Once nested, its span
    // is already counted in the outer sequence, which would not notice it growing.
    if (sequence.advanced || sequence.nested || !sequence.live()) {
        Log::Error("tween: a sequence is built before its first frame and before it joins another");
        return false;
    }
    return true;
}

void Tweener::Insert(TweenState& sequence, const std::shared_ptr<TweenState>& item, bool join) {
    if (!CanBuild(sequence)) return;
    // A tween that has advanced no longer starts from zero, and one already nested would be
    // stepped by two sequences. A refused item is left unchanged.
    if (!item || !item->live() || item->nested || item->advanced || item.get() == &sequence ||
        item->owner != this) {
        Log::Error(
            "tween: a sequence takes only fresh tweens of its own tweener that are in no other sequence");
        return;
    }
    // Append starts at the end, Join beside the previous item. Appending 0.2 s and then 0.3 s
    // places them at 0 and 0.2, with duration 0.5; joining a 0.5 s tween places it at 0.2 too and
    // stretches the duration to 0.7.
    const double at = join ? sequence.lastStart : sequence.duration;
    // From here on Update, KillTarget and RestartAll pass it over as a tween of its own.
    item->nested = true;
    sequence.items.push_back(TweenState::Item{at, item, {}, false});
    sequence.lastStart = at;
    sequence.duration = std::max(sequence.duration, at + item->span());
}

void Tweener::InsertInterval(TweenState& sequence, double seconds) {
    if (!CanBuild(sequence)) return;
    // A Join after a pause starts with the pause, not after it: at duration 0.5, an interval of 1
    // s leaves lastStart at 0.5 and duration at 1.5.
    sequence.lastStart = sequence.duration;
    sequence.duration += std::max(seconds, 0.0);
}

void Tweener::InsertCallback(TweenState& sequence, std::function<void()> action) {
    if (!CanBuild(sequence)) return;
    // A callback takes no time, so whatever is appended or joined next starts at the same moment.
    sequence.lastStart = sequence.duration;
    sequence.items.push_back(TweenState::Item{sequence.duration, nullptr, std::move(action), false});
}

// --- running ---

void Tweener::Update(double gameDelta, double realDelta) {
    const uint64_t frame = time_.frameCount();
    ++busy_;
    // Tweens made during the pass wait for the next frame; the count is taken once for that reason too.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This refers to the state on the heap, not to the slot in the list, so it stays good when
        // a callback makes a tween and the list reallocates.
        TweenState& tween = *tweens_[i];
        if (!tween.live() || tween.nested || tween.bornFrame >= frame) continue;
        Drive(tween, tween.elapsed + (tween.realTime ? realDelta : gameDelta));
    }
    if (--busy_ == 0) Compact();
}

// Steps the tween to an absolute time on its own clock, then carries out what its callbacks asked
// for. While stepping is set, Complete and Restart only leave a request, so a step is not entered
// again halfway. If both were requested, completing wins and the restart is dropped; a kill drops
// both.
void Tweener::Drive(TweenState& tween, double time) {
    ++busy_;
    tween.stepping = true;
    tween.StepTo(time, tween);
    tween.stepping = false;
    if (tween.live() && tween.completeRequested) {
        tween.completeRequested = tween.restartRequested = false;
        Drive(tween, kForever);
    } else if (tween.live() && tween.restartRequested) {
        // stepping is already false, so Restart rewinds at once instead of raising the request
        // again.
        tween.restartRequested = false;
        Restart(tween);
    }
    // This may free the tween, so nothing may touch it afterwards.
    if (--busy_ == 0) Compact();
}

void Tweener::Complete(TweenState& tween) {
    if (!tween.live()) return;
    if (tween.stepping)
        tween.completeRequested = true;
    else
        Drive(tween, kForever);
}

void Tweener::Restart(TweenState& tween) {
    if (!tween.live()) return;
    if (tween.stepping) {
        tween.restartRequested = true;
        return;
    }
    tween.Rewind();
    // Counts as made now, so it waits for the next frame even if restarted in the middle of
    // Update.
    tween.bornFrame = time_.frameCount();
}

void Tweener::Kill(TweenState& tween) {
    tween.Kill();
    if (busy_ == 0) Compact();
}

void Tweener::KillTarget(const void* target, bool complete) {
    // Sequences carry a null target, so null must not be taken as something to match.
    if (!target) return;
    ++busy_;
    // Completing can run callbacks that make tweens; those land past this count and are spared.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens_[i];
        if (!tween.live() || tween.nested || !tween.Holds(target)) continue;
        if (complete)
            Complete(tween);
        else
            tween.Kill();
    }
    if (--busy_ == 0) Compact();
}

void Tweener::RestartAll() {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens_[i];
        if (tween.live() && !tween.nested) Restart(tween);
    }
}

std::size_t Tweener::activeCount() const {
    // Dead and nested entries can still be listed while a pass is under way, so they are filtered
    // out here.
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->live() && !t->nested; }));
}

void Tweener::Compact() {
    // A nested tween's entry here only kept it alive until its sequence took it.
    std::erase_if(tweens_, [](const auto& t) { return !t->live() || t->nested; });
}

}  // namespace engine
