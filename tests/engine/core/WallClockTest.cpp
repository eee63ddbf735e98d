// The calendar clock of a run: started at a chosen instant it moves with the frames, and a jump moves only it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/World.h"

using engine::WallClock;
using engine::World;

namespace {

// Drives a calendar clock through frames and jumps and reads it back in UTC milliseconds. Once
// started, the clock is its start instant plus the time of the run's manual clock plus all jumps.
// Without a start it follows the system clock, with jumps still added. The zone test replaces the
// process-wide TZ for its duration, so that its offsets don't depend on the machine.
constexpr int64_t kChristmasEveUtc = 1798104600000;  // 2026-12-24T09:30:00Z

// Sets TZ for one test and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // Copied before setenv, which may overwrite the text that getenv points to.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read the changed TZ; the destructor does the same after putting it
        // back.
        tzset();
    }
    ~ZoneScope() {
        if (old_.empty()) unsetenv("TZ");
        else setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

TEST(WallClockTest, AStartedClockMovesWithTheFramesAndAJumpMovesOnlyIt) {
    World world;
    world.wallClock().StartAt(kChristmasEveUtc, *world.manualClock());
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
    EXPECT_EQ(world.wallClock().UtcMilliseconds(), kChristmasEveUtc + 1000);

    const double gameBefore = world.time().time();
    const uint64_t framesBefore = world.time().frameCount();
    // One day, 86400 s, adds 86400000 ms to the calendar and nothing to game time or the frame
    // count.
    world.wallClock().Advance(86400.0);
    EXPECT_EQ(world.wallClock().UtcMilliseconds(), kChristmasEveUtc + 1000 + 86400000);
    EXPECT_EQ(world.time().time(), gameBefore);
    EXPECT_EQ(world.time().frameCount(), framesBefore);

    world.Step(0.5);
    EXPECT_EQ(world.wallClock().UtcMilliseconds(), kChristmasEveUtc + 1500 + 86400000);
    // Jumps add up: one day forward and two back leave the clock a day behind, with the 1.5 s of
    // frames kept.
    world.wallClock().Advance(-2 * 86400.0);
    EXPECT_EQ(world.wallClock().UtcMilliseconds(), kChristmasEveUtc + 1500 - 86400000);
}

TEST(WallClockTest, AnUnstartedClockIsTheMachinesPlusAnyJump) {
    using namespace std::chrono;
    const auto machine = [] {
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
    WallClock clock;
    EXPECT_FALSE(clock.started());
    // The two clocks are read one after the other, so they are compared within 5 s and not
    // exactly.
    EXPECT_NEAR(static_cast<double>(clock.UtcMilliseconds()), static_cast<double>(machine()), 5000.0);
    clock.Advance(3600.0);
    EXPECT_NEAR(static_cast<double>(clock.UtcMilliseconds()), static_cast<double>(machine() + 3600000), 5000.0);
}

TEST(WallClockTest, TheOffsetFollowsTheZoneAndItsSummerTime) {
    // POSIX zones count west as positive, so CET-1 is one hour ahead of UTC. Summer time runs from
    // the last Sunday of March to the last of October.
    const ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    engine::ManualClock run;
    WallClock clock;
    clock.StartAt(kChristmasEveUtc, run);
    EXPECT_EQ(clock.UtcOffsetSeconds(), 3600);
    // The offset belongs to the clock's own date, so jumping back 180 days alone turns 3600 into
    // 7200.
    clock.Advance(-180 * 86400.0);  // late June
    EXPECT_EQ(clock.UtcOffsetSeconds(), 7200);
}

}  // namespace
