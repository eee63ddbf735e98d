// Sequences: where Append, Join, AppendInterval and AppendCallback place their items, when each item reads
// its start value, and how kill, complete, restart and misuse treat the sequence as one whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Builds sequences from linear float tweens and steps a fixed 60 Hz world, so that every placement
// in seconds falls on a whole frame: 0.25 s is 15 frames. The completions and callbacks passed
// through Note add to one event list, which shows order and frame together, while the animated
// floats show what was written. Each test builds its sequence before stepping, because a sequence
// takes no more items once it runs. Handles are kept only where a test later kills a sequence or
// asks whether it is still active.
constexpr double kSequenceFrame = 1.0 / 60.0;

struct TweenSequenceTest : ::testing::Test {
    World world;
    Tweener& tweens = world.tweens();
    std::vector<std::string> events;  // "what@frame"

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kSequenceFrame);
    }
    // Copies the text but reads the frame count when the callback runs, so an event carries the
    // frame it happened in, not the one it was made in.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(world.time().frameCount())); };
    }
    // Linear easing keeps the expected values plain fractions of the way. Every item made here
    // also logs its own completion under its name.
    Tween Linear(float* value, float to, double duration, const std::string& name) {
        return tweens.Float(value, to, duration).SetEase(Ease::Linear).OnComplete(Note(name));
    }
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbackPlaceItemsOnOneTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tween sequence = tweens.Sequence()
                         .Append(Linear(&a, 1.0f, 0.5, "a"))   // 0.0 .. 0.5
                         .Join(Linear(&b, 1.0f, 0.25, "b"))    // 0.0 .. 0.25, with a
                         .AppendInterval(0.25)                 // 0.5 .. 0.75
                         .AppendCallback(Note("call"))         // 0.75
                         .Append(Linear(&c, 1.0f, 0.25, "c"))  // 0.75 .. 1.0
                         .OnComplete(Note("sequence"));
    // Fifteen frames are 0.25 s: half of a's 0.5 s, and the whole of b's, which began with a
    // because Join shares the start of the item before it.
    Frames(15);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 1.0f);
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(c, 0.0f, 1e-5f);  // its turn has only just come
    Frames(15);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"b@15", "a@30", "call@45", "c@60", "sequence@60"}));
}

// The second item runs from 0.5 + 0.25 = 0.75 s to 1.25 s, which is frames 45 to 75. Had it read x
// when it was built, it would start from 0 and pass 2 at its middle instead of 7.
TEST_F(TweenSequenceTest, EachItemReadsItsStartValueWhenItsTurnComes) {
    float x = 0.0f;
    tweens.Sequence()
        .Append(Linear(&x, 10.0f, 0.5, "up"))
        .Append(Linear(&x, 4.0f, 0.5, "down").SetDelay(0.25));  // the item's own delay counts in the sequence
    Frames(45);
    EXPECT_EQ(x, 10.0f);  // still in the second item's delay
    Frames(15);
    EXPECT_NEAR(x, 7.0f, 1e-4f);  // half way from 10, where the first item left it
    Frames(15);
    EXPECT_EQ(x, 4.0f);
}

// The outer delay shifts everything: x runs from 0.25 to 0.5 s and ends on frame 30, then the
// inner sequence runs y until 0.75 s, frame 45. The inner one never asks for real time itself, so
// it moves at time scale 0 only by following the outer clock.
TEST_F(TweenSequenceTest, ASequenceHasItsOwnDelayAndClockAndNestsInAnother) {
    float x = 0.0f, y = 0.0f;
    Tween inner = tweens.Sequence().Append(Linear(&y, 1.0f, 0.25, "y"));
    tweens.Sequence()
        .SetDelay(0.25)
        .SetUpdate(true)
        .Append(Linear(&x, 1.0f, 0.25, "x"))
        .Append(inner)
        .OnComplete(Note("outer"));
    world.time().SetTimeScale(0.0f);  // real time: the sequence runs regardless, its items with it
    Frames(45);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"x@30", "y@45", "outer@45"}));
}

TEST_F(TweenSequenceTest, KillStopsEverythingAndKillCompleteRunsTheRestInOrder) {
    float a = 0.0f, b = 0.0f;
    Tween killed = tweens.Sequence()
                       .Append(Linear(&a, 1.0f, 0.5, "a"))
                       .AppendCallback(Note("call"))
                       .OnComplete(Note("killed"));
    Tween completed = tweens.Sequence()
                          .Append(Linear(&b, 1.0f, 0.5, "b1"))
                          .AppendCallback(Note("call"))
                          .Append(Linear(&b, 5.0f, 0.5, "b2"))
                          .OnComplete(Note("completed"));
    // Both sequences are 0.1 s into their first item here, so a plain kill leaves a part of the
    // way, and a completing kill still has three items to finish.
    Frames(6);
    const float kept = a;
    killed.Kill();
    completed.Kill(true);
    EXPECT_EQ(b, 5.0f);
    // The completing kill runs all that is left inside the call, hence the single frame number.
    // Nothing of the killed sequence appears, neither its item nor its callback nor its own
    // completion.
    EXPECT_EQ(events, (std::vector<std::string>{"b1@6", "call@6", "b2@6", "completed@6"}));
    Frames(60);
    EXPECT_EQ(a, kept);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TweenSequenceTest, ACallbackThatKillsItsSequenceStopsTheLaterItems) {
    float a = 0.0f, b = 0.0f;
    // Declared before it is built because the callback captures the handle by reference and needs
    // it filled by the time it runs.
    Tween sequence;
    sequence = tweens.Sequence()
                   .Append(Linear(&a, 1.0f, 0.1, "a"))
                   .AppendCallback([&] { sequence.Kill(); })
                   .Join(Linear(&b, 1.0f, 0.0, "b"))
                   .OnComplete(Note("sequence"));
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"a@6"});
}

// Frame 20 is inside the second item, which read 10 as its start. Replaying from there moves the
// 0.25 s marks to frames 35 and 50, and the callback fires a second time.
TEST_F(TweenSequenceTest, RestartReplaysItemsAndCallbacksFromTheFirstStartValues) {
    float x = 2.0f;
    tweens.Sequence()
        .Append(Linear(&x, 10.0f, 0.25, "up"))
        .AppendCallback(Note("call"))
        .Append(Linear(&x, 6.0f, 0.25, "down"));
    Frames(20);
    tweens.RestartAll();
    EXPECT_EQ(x, 2.0f);  // the first item's start value: earlier items win when they share a target
    Frames(30);
    EXPECT_EQ(x, 6.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"up@15", "call@15", "up@35", "call@35", "down@50"}));
}

// Only the joined scale belongs to the node; alpha is a plain float that outlives it. Losing one
// item's target must still stop the other, and silently, so not even alpha's completion is logged.
TEST_F(TweenSequenceTest, AnItemsTargetDestroyedStopsTheWholeSequence) {
    Node* node = world.scenes().persistentScene().CreateRoot("panel");
    float alpha = 0.0f;
    Tween sequence = tweens.Sequence()
                         .Append(Linear(&alpha, 1.0f, 0.5, "alpha"))
                         .Join(tweens.Scale(node, 2.0f, 0.5))
                         .OnComplete(Note("sequence"));
    Frames(3);
    world.Destroy(node);
    Frames(60);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_LT(alpha, 1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequenceTest, BuildingMistakesAreRefusedWithALoggedError) {
    float x = 0.0f;
    // Cleared first so that the count below holds only the errors of this test.
    Log::Clear();
    Tween running = tweens.Float(&x, 1.0f, 1.0);
    Tween nested = tweens.Float(&x, 1.0f, 1.0);
    Tween sequence = tweens.Sequence().Append(nested);
    running.Append(tweens.Float(&x, 1.0f, 1.0));  // not a sequence
    sequence.Append(sequence);                    // itself
    tweens.Sequence().Append(nested);             // already taken
    nested.Kill();                                // belongs to its sequence
    EXPECT_TRUE(nested.IsActive());
    // The last two mistakes need this frame: before it, a tween may still be put into a sequence
    // and a sequence may still grow.
    Frames(1);
    tweens.Sequence().Append(running);  // already running on its own
    sequence.AppendInterval(1.0);       // sealed once it runs
    std::size_t errors = 0;
    for (const LogLine& line : Log::Recent()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 6u);
    // These make 61 frames, just past the one item's 60. Had the refused interval been added, the
    // sequence would last 2 s and still be active.
    Frames(60);
    EXPECT_FALSE(sequence.IsActive());  // it kept its one item and ended with it
}

}  // namespace
