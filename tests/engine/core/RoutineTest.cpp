// Routines and delayed calls: when they resume in game and real time, at time scale 0, and that a stopped
// routine never resumes.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Component {};

// Runs one action in its next Update.
class UpdateOnce : public Component {
public:
    std::function<void()> action;
    void Update() override {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    Host* host = world.scenes().persistentScene().CreateRoot("host")->AddComponent<Host>();
    std::vector<std::string> trace;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    std::string At() { return std::to_string(world.time().frameCount()); }
};

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
    auto routine = [&]() -> Routine {
        trace.push_back("start@" + At());
        co_await NextFrame();
        trace.push_back("next@" + At());
        co_await Wait(0.5);  // 30 frames of 1/60 s
        trace.push_back("wait@" + At());
        co_await WaitReal(0.1);
        trace.push_back("real@" + At());
        co_await WaitUntil([&] { return world.time().frameCount() >= 50; });
        trace.push_back("until@" + At());
    };
    host->StartCoroutine(routine());
    Frames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "next@1", "wait@31", "real@37", "until@50"}));
}

// The game starts its fill ticks from Update: a tick that waits a frame must not resume in the frame that
// started it, or a held finger would launch every frame.
TEST_F(RoutineTest, ARoutineStartedDuringUpdateWaitsForTheNextFrame) {
    auto* starter = world.scenes().persistentScene().CreateRoot("starter")->AddComponent<UpdateOnce>();
    auto routine = [&]() -> Routine {
        trace.push_back("start@" + At());
        co_await NextFrame();
        trace.push_back("next@" + At());
        co_await Wait(1.0 / 60.0);
        trace.push_back("wait@" + At());
    };
    Frames(1);
    starter->action = [&] { starter->StartCoroutine(routine()); };
    Frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"start@2", "next@3", "wait@4"}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
    bool game = false, real = false;
    // Routine lambdas live as locals: a coroutine's captures stay in the lambda object, not in its frame.
    auto gameWait = [&]() -> Routine {
        co_await Wait(0.1);
        game = true;
    };
    auto realWait = [&]() -> Routine {
        co_await WaitReal(0.1);
        real = true;
    };
    host->StartCoroutine(gameWait());
    host->StartCoroutine(realWait());
    world.time().SetTimeScale(0);
    Frames(30);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    EXPECT_DOUBLE_EQ(world.time().time(), 0.0);
    world.time().SetTimeScale(1);
    Frames(6);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    int resumed = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++resumed;
        }
    };
    RoutineHandle a = host->StartCoroutine(counting());
    Frames(3);
    EXPECT_EQ(resumed, 3);
    host->StopCoroutine(a);
    Frames(3);
    EXPECT_EQ(resumed, 3);
    // Stopping itself from inside: the routine runs to its next wait and is then gone.
    RoutineHandle self;
    auto stopsItself = [&]() -> Routine {
        co_await NextFrame();
        host->StopCoroutine(self);
        ++resumed;
        co_await NextFrame();
        resumed += 100;
    };
    self = host->StartCoroutine(stopsItself());
    Frames(5);
    EXPECT_EQ(resumed, 4);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    host->StartCoroutine(counting());
    host->node()->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 0);
    host->node()->SetActive(true);
    EXPECT_TRUE(host->StartCoroutine(counting()));
    Frames(2);
    EXPECT_EQ(ticks, 2);
    world.Destroy(host->node());
    Frames(3);
    EXPECT_EQ(ticks, 3);  // it still ran in the frame whose end destroyed it
}

TEST_F(RoutineTest, ManyWaitAtOnceAndChildRoutinesReturnToTheirParent) {
    std::vector<int> order;
    auto waiter = [&](int i) -> Routine {  // parameters are copied into the frame
        co_await Wait(0.1 * (5 - i));
        order.push_back(i);
    };
    for (int i = 0; i < 5; ++i) host->StartCoroutine(waiter(i));
    auto child = [&]() -> Routine {
        co_await Wait(0.05);
        order.push_back(10);
    };
    auto parent = [&]() -> Routine {
        co_await child();
        order.push_back(11);
    };
    host->StartCoroutine(parent());
    Frames(40);
    EXPECT_EQ(order, (std::vector<int>{10, 11, 4, 3, 2, 1, 0}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALoggedError) {
    Log::Clear();
    auto throwing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    host->StartCoroutine(throwing());
    Frames(2);
    EXPECT_EQ(world.routines().runningCount(), 0u);
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_NE(Log::Recent().back().text.find("boom"), std::string::npos);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheFrameAndStartingOnAnInactiveObjectIsRefused) {
    auto endOfFrame = [&]() -> Routine {
        co_await EndOfFrame();
        trace.push_back("end@" + At());
    };
    host->StartCoroutine(endOfFrame());
    Frames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"end@1"});
    host->node()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(endOfFrame()));
}

TEST_F(RoutineTest, DelayedCallsRunInGameTimeAndDieWithTheirOwner) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.25);
    host->Invoke([&] { ++calls; }, 0.1, true);
    world.time().SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(calls, 1);  // the real-time one
    world.time().SetTimeScale(1);
    Frames(14);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 2);
    host->Invoke([&] { ++calls; }, 0.1);
    world.Destroy(host->node());
    Frames(20);
    EXPECT_EQ(calls, 2);
}

}  // namespace
