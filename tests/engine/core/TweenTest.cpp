// Tweens on their own: timing, easing, delay, completion, kill, time scale, restart, and the safety rules
// (a destroyed target stops its tweens; callbacks may make and kill tweens mid-pass).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Steps a world at 60 Hz and compares tweened values, handles and completion counts with what the
// elapsed frames allow. Durations are chosen as whole frames, so a test can look at a tween just
// before, at and after its end. A tween made between steps moves in the next step, while one made
// or restarted inside the tween pass waits for the step after. Kills and restarts act at once, so
// their effects are checked without a further frame. Tweens act on plain floats where only timing
// matters, and on nodes or components where the life of the target does.
constexpr double kFrame = 1.0 / 60.0;

struct TweenTest : ::testing::Test {
    testing_support::Journal journal;  // outlives the world, whose end still writes to it
    World world;
    // A reference into the world, so the world must be declared before it.
    Tweener& tweens = world.tweens();
    Node* node = world.scenes().persistentScene().CreateRoot("n");

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
};

// The ends are compared with == because the last update must set the given value itself, not an
// interpolation that comes close. Components such as 1.1 and -2.3 have no exact binary form, so
// rounding would show.
TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndAfterItsDuration) {
    const glm::vec3 to(1.1f, -2.3f, 7.7f);
    const glm::quat turn = glm::normalize(glm::quat(0.3f, 0.4f, -0.5f, 0.7f));
    float value = 0.0f;
    glm::vec4 colour(1.0f);
    struct Case {
        // Each row makes one kind of tween and asks whether its target is exactly on the end
        // value. Both are functions, so that the tween is made only after the loop has reset the
        // node.
        const char* name;
        std::function<Tween()> make;
        std::function<bool()> atEnd;
    };
    const std::vector<Case> cases = {
        {"Move", [&] { return tweens.Move(node, to, 0.3); }, [&] { return node->position() == to; }},
        {"LocalMove", [&] { return tweens.LocalMove(node, to, 0.3); },
         [&] { return node->localPosition() == to; }},
        {"Scale", [&] { return tweens.Scale(node, to, 0.3); }, [&] { return node->localScale() == to; }},
        {"LocalRotate", [&] { return tweens.LocalRotate(node, turn, 0.3); },
         [&] { return node->localRotation() == turn; }},
        {"Rotate", [&] { return tweens.Rotate(node, turn, 0.3); }, [&] { return node->rotation() == turn; }},
        {"Float", [&] { return tweens.Float(&value, 0.7f, 0.3); }, [&] { return value == 0.7f; }},
        {"Color",
         [&] {
             return tweens.Color(
                 &colour, [&] { return colour; }, [&](glm::vec4 c) { colour = c; },
                 glm::vec4(0.2f, 0.4f, 0.6f, 0.8f), 0.3);
         },
         [&] { return colour == glm::vec4(0.2f, 0.4f, 0.6f, 0.8f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one node, and LocalMove has the same end as Move, as Rotate has the same
        // as LocalRotate. Without the reset the later row would start on its end and fail the
        // check after 17 frames.
        node->SetLocalPosition(glm::vec3(0.0f));
        node->SetLocalRotation(glm::quat(1, 0, 0, 0));
        node->SetLocalScale(glm::vec3(1.0f));
        int completions = 0;
        Tween tween = c.make().OnComplete([&] { ++completions; });
        Frames(17);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_FALSE(c.atEnd());
        Frames(1);  // 18 frames of 1/60 s are 0.3 s
        EXPECT_FALSE(tween.IsActive());
        EXPECT_TRUE(c.atEnd());
        EXPECT_EQ(completions, 1);
    }
}

// The parent is moved and turned, so the child's world and local values differ and a mix-up of the
// two shows.
TEST_F(TweenTest, WorldAndLocalTransformsAreKeptApartUnderAParent) {
    Node* parent = node;
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    Node* child = parent->CreateChild("c");
    tweens.Move(child, {1, 2, 3}, 0.1);
    Frames(6);
    EXPECT_NEAR(glm::distance(child->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // Both turns run together. The child's local angle must reach 30 although its parent is
    // turning meanwhile from 90 to 45.
    tweens.LocalRotate(child, glm::vec3(0, 0, 30), 0.1);
    tweens.Rotate(parent, glm::vec3(0, 45, 0), 0.1);
    Frames(6);
    EXPECT_NEAR(child->localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(parent->localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TweenTest, OutQuadIsTheDefaultAndEachEaseBendsTheMidpoint) {
    struct Case {
        // Empty means that SetEase is not called at all, which is how the default is compared with
        // OutQuad.
        std::optional<Ease> ease;
        float half;
    };
    // Values at t = 0.5 of a run from 0 to 10. OutQuad gives 1 - 0.5² = 0.75, so 7.5, and OutCubic
    // gives 1 - 0.5³ = 0.875, so 8.75. OutBack is already past the end at its midpoint, yet must
    // still land on 10.
    const Case cases[] = {{std::nullopt, 7.5f},    {Ease::OutQuad, 7.5f},      {Ease::Linear, 5.0f},
                          {Ease::InQuad, 2.5f},    {Ease::InOutQuad, 5.0f},    {Ease::OutCubic, 8.75f},
                          {Ease::InOutSine, 5.0f}, {Ease::OutBack, 10.876975f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease ? static_cast<int>(*c.ease) : -1);
        float value = 0.0f;
        Tween tween = tweens.Float(&value, 10.0f, 1.0);
        if (c.ease) tween.SetEase(*c.ease);
        Frames(30);
        EXPECT_NEAR(value, c.half, 1e-4f);
        Frames(30);
        EXPECT_EQ(value, 10.0f);
    }
}

// A tween made in frame 3 is first updated in frame 4, where it has gone one frame of its 18. It
// completes on frame 21, so the frame that made it doesn't count towards its duration.
TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextOne) {
    Frames(2);
    float value = 0.0f;
    int completedOnFrame = -1;
    auto* maker = node->AddComponent<testing_support::Probe>(journal, "maker");
    maker->onUpdate = [&] {
        maker->onUpdate = nullptr;
        tweens.Float(&value, 1.0f, 0.3).SetEase(Ease::Linear).OnComplete([&] {
            completedOnFrame = static_cast<int>(world.time().frameCount());
        });
    };
    Frames(1);  // frame 3 makes it, in the component updates before the tween pass
    const int madeOn = static_cast<int>(world.time().frameCount());
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_NEAR(value, 1.0f / 18.0f, 1e-6f);
    Frames(20);
    EXPECT_EQ(completedOnFrame, madeOn + 18);  // ends like a routine's Wait(0.3) would resume
}

// After 10 frames the tween is still in its delay, which counts as active but not as playing. At
// 45 frames it is 0.25 s into its 0.5 s, so it stands at 4 + 6 / 2 = 7. Had it read the start
// value when made, it would be at 5.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    float value = 0.0f;
    Tween tween = tweens.Float(&value, 10.0f, 0.5).SetDelay(0.5).SetEase(Ease::Linear);
    Frames(10);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    value = 4.0f;  // moved by something else during the delay
    Frames(35);    // 0.75 s: half way through the tween itself
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

// Making the tween writes nothing, even with no duration. The value and the completion both come
// with the first step.
TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstUpdate) {
    float value = 0.0f;
    int completions = 0;
    tweens.Float(&value, 3.0f, 0.0).OnComplete([&] { ++completions; });
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheEndValueIsApplied) {
    float value = 0.0f;
    std::vector<float> seen;
    // The callback records the value it sees, so one check covers both the order, with 2 already
    // written, and the count over 30 frames where the tween needs 6.
    tweens.Float(&value, 2.0f, 0.1).OnComplete([&] { seen.push_back(value); });
    Frames(30);
    EXPECT_EQ(seen, std::vector<float>{2.0f});
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillKeepsTheValueAndNeverCallsBackWhileKillCompleteJumpsToTheEnd) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int completions = 0;
    Tween killed = tweens.Float(&a, 10.0f, 1.0).OnComplete([&] { ++completions; });
    Tween completed = tweens.Float(&b, 10.0f, 1.0).OnComplete([&] { ++completions; });
    Tween delayed = tweens.Float(&c, 10.0f, 1.0).SetDelay(5.0).OnComplete([&] { ++completions; });
    Frames(30);
    const float kept = a;
    // The plain kill leaves a where half a second took it and drops its callback. The completing
    // kill writes the end value and calls back before it returns, so b and the count are checked
    // without a step.
    killed.Kill();
    completed.Kill(true);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(completions, 1);
    delayed.Kill(true);  // never started: it still ends on its value
    EXPECT_EQ(c, 10.0f);
    EXPECT_EQ(completions, 2);
    Frames(60);
    EXPECT_EQ(a, kept);
    EXPECT_EQ(completions, 2);
    // All three handles now refer to ended tweens. Killing through them must neither write values
    // nor call back again, and the same goes for a handle that never had a tween.
    for (Tween* t : {&killed, &completed, &delayed}) {
        EXPECT_FALSE(t->IsActive());
        t->Kill(true);  // harmless once ended
    }
    Tween().Kill();
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillTargetStopsOnlyThatTargetsTweens) {
    Node* other = world.scenes().persistentScene().CreateRoot("other");
    int completions = 0;
    tweens.Move(node, {1, 0, 0}, 1.0).OnComplete([&] { ++completions; });
    tweens.Scale(node, 2.0f, 1.0).OnComplete([&] { ++completions; });
    Tween others = tweens.Move(other, {1, 0, 0}, 1.0);
    Frames(6);
    tweens.KillTarget(node);
    EXPECT_EQ(tweens.activeCount(), 1u);
    EXPECT_TRUE(others.IsActive());
    tweens.Scale(node, 3.0f, 1.0).OnComplete([&] { ++completions; });
    // Completes the new scale only. The two tweens killed before it stay silent, so the count is 1
    // and not 3.
    tweens.KillTarget(node, true);
    EXPECT_EQ(node->localScale(), glm::vec3(3.0f));
    EXPECT_EQ(completions, 1);
    tweens.KillTarget(nullptr);  // a sequence has no target; nothing matches null
    EXPECT_TRUE(others.IsActive());
}

// Both have run 0.1 s when the game stops. The 24 frames at scale 0 finish the real-time tween's
// 0.5 s, and the game-time one needs another 24 after the scale returns, so the pause cost it
// nothing.
TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroWhileRealTimeOnesGoOn) {
    float game = 0.0f, real = 0.0f;
    tweens.Float(&game, 1.0f, 0.5).SetEase(Ease::Linear);
    Tween realTween = tweens.Float(&real, 1.0f, 0.5).SetEase(Ease::Linear).SetUpdate(true);
    Frames(6);
    world.time().SetTimeScale(0.0f);
    const float frozen = game;
    Frames(24);
    EXPECT_EQ(game, frozen);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(realTween.IsActive());
    world.time().SetTimeScale(1.0f);
    Frames(24);
    EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenTest, FillAmountStaysWithinZeroAndOne) {
    float fill = 0.0f, highest = 0.0f;
    auto get = [&] { return fill; };
    // Records the highest value the tween ever passes in, so an overshoot in a middle frame would
    // be caught even though the final value is right.
    auto set = [&](float v) {
        fill = v;
        highest = std::max(highest, v);
    };
    tweens.FillAmount(&fill, get, set, 1.0f, 0.5).SetEase(Ease::OutBack);  // overshoots by design
    Frames(30);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(highest, 1.0f);
    // An end outside the range is held too: asked for -3, the fill stops at 0.
    tweens.FillAmount(&fill, get, set, -3.0f, 0.1);
    Frames(6);
    EXPECT_EQ(fill, 0.0f);
}

TEST_F(TweenTest, RestartAllReplaysFromTheFirstStartValuesDelaysIncluded) {
    float value = 0.0f;
    int completions = 0;
    tweens.Float(&value, 10.0f, 0.4).SetDelay(0.2).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    float waiting = 0.0f;
    tweens.Float(&waiting, 1.0f, 0.1).SetDelay(0.5);  // restarted inside its delay: just waits again
    Frames(24);                                       // 0.2 s delay + half the tween
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    tweens.RestartAll();
    EXPECT_EQ(value, 0.0f);  // back to its start value at once
    value = 3.0f;            // not read again: the start value is the one captured at the first start
    // Twelve frames are the 0.2 s delay over again. The 3 written from outside is replaced by the
    // captured 0 as soon as the tween runs, and 12 more frames bring it to 5 as in the first run.
    Frames(12);
    EXPECT_NEAR(value, 0.0f, 1e-5f);  // the delay just ended: on the old start value, not on 3
    EXPECT_EQ(completions, 0);
    Frames(12);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // Had the restart passed this tween by, its 0.5 s delay and 0.1 s run would have ended by now,
    // at 0.8 s. Counted from the restart only 0.4 s have gone.
    EXPECT_EQ(waiting, 0.0f);
    Frames(12);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    Frames(30);
    EXPECT_EQ(waiting, 1.0f);
}

// Three ways to depend on a destroyed object: a tween on a child that goes with its parent, a
// sequence whose item has such a target, and a float tied to a component. The float itself lives
// on, so it is the owner passed as target that ends the fade.
TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
    Node* child = node->CreateChild("child");
    int completions = 0;
    Tween move = tweens.Move(child, {5, 0, 0}, 0.5).OnComplete([&] { ++completions; });
    Tween held = tweens.Sequence().Append(tweens.Scale(child, 2.0f, 1.0)).OnComplete([&] { ++completions; });
    auto* owner = node->AddComponent<testing_support::Quiet>();
    float volume = 1.0f;
    Tween fade = tweens
                     .Float(
                         owner, [&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0)
                     .OnComplete([&] { ++completions; });
    Frames(3);
    world.Destroy(owner);
    world.Destroy(node);  // takes the child with it
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(held.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Frames(60);
    EXPECT_EQ(completions, 0);
}

// The world is never told of this deletion, so the tween has to find out for itself that its
// target is gone. The 60 frames run well past its 0.5 s, when it would otherwise have moved the
// node and called back.
TEST_F(TweenTest, ANodeDeletedBehindTheWorldsBackEndsItsTweenSilently) {
    auto loose = std::make_unique<Node>("loose");  // in no scene: its owner deletes it
    int completions = 0;
    Tween tween = tweens.Move(loose.get(), {1, 1, 1}, 0.5).OnComplete([&] { ++completions; });
    Frames(3);
    loose.reset();
    Frames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbacksMayMakeKillAndRestartTweensDuringThePass) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    // Filled in later but captured by reference in the first callback, so they have to exist
    // before it and outlive the frames.
    Tween later, victim;
    std::vector<std::string> log;
    // Completes on frame 6 and, from inside the tween pass, adds a tween, kills one and restarts
    // the rest. The pass must survive all three changes to the tweens it is walking through.
    tweens.Float(&a, 1.0f, 0.1).OnComplete([&] {
        log.push_back("a");
        later = tweens.Float(&b, 1.0f, 0.1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("b"); });
        victim.Kill();
        tweens.RestartAll();  // a itself has completed and stays so
    });
    victim = tweens.Float(&c, 1.0f, 1.0).OnComplete([&] { log.push_back("c"); });
    Tween replayed = tweens.Float(&d, 1.0f, 1.0).SetEase(Ease::Linear);
    Frames(6);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(b, 0.0f);  // made during the pass: waits for the next frame
    EXPECT_EQ(d, 0.0f);  // restarted during the pass: back at its start, waits for the next frame too
    const float cKept = c;
    // The first frame for both the new and the restarted tween: b has gone one of its 6 frames and
    // d one of its 60.
    Frames(1);
    EXPECT_NEAR(b, 1.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(d, 1.0f / 60.0f, 1e-5f);
    // Enough for d to finish its second run, which needs 59 more frames. The log gains only b,
    // since the killed tween stays silent and a is not replayed.
    Frames(60);
    EXPECT_EQ(c, cKept);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(replayed.IsActive());
}

TEST_F(TweenTest, ATweenMayKillOrCompleteItselfFromItsOwnCallback) {
    float value = 0.0f;
    int completions = 0;
    // Declared first so that the callback can reach its own tween through the captured handle.
    Tween self;
    self = tweens.Float(&value, 1.0f, 0.1).OnComplete([&] {
        ++completions;
        self.Kill(true);  // already complete: nothing more happens
        self.Kill();
    });
    // Destroys the tween's own target while its completion is running, the harshest moment for it
    // to vanish. Afterwards no tween may be left active.
    Tween destroyer = tweens.Move(node, {1, 0, 0}, 0.1).OnComplete([&] { world.DestroyImmediate(node); });
    Frames(6);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(destroyer.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
