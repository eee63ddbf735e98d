// Small engine services: seeded random ranges, events, the log ring and resource paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

using namespace engine;

namespace {

// Checks four core services through their public calls, one test for each. Two generators with the
// same seed are drawn in lockstep, an event is edited by its own handler, the log is overfilled,
// and JSON files are loaded from a temporary folder. The log is static state, so its test clears
// it before and after use.
TEST(Random, RangesAndRepeatability) {
    Random a(7), b(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        EXPECT_EQ(v, b.Range(-3, 3));
        const float f = a.Range(0.4f, 1.1f);
        // Drawn and dropped so that b consumes the same sequence as a; without it the integers of
        // the next round would come from different positions.
        b.Range(0.4f, 1.1f);
        ASSERT_GE(f, 0.4f);
        ASSERT_LE(f, 1.1f);
        sawMin = sawMin || v == -3;
        // The integer range excludes its upper bound, so 2 is the largest value that Range(-3, 3)
        // may give.
        sawMax = sawMax || v == 2;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(Event, SubscribeUnsubscribeAlsoDuringInvoke) {
    Event e;
    int a = 0, b = 0;
    // Declared before the handler, which captures it by reference and reads it when invoked, after
    // Subscribe has filled it in.
    Event::Subscription sa = 0;
    sa = e.Subscribe([&] {
        ++a;
        e.Unsubscribe(sa);
        e.Subscribe([&] { ++b; });
    });
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // added during the invoke: waits for the next one
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(e.size(), 1u);
}

TEST(Log, KeepsTheLastLinesWithTheirLevel) {
    Log::Clear();
    for (int i = 0; i < 250; ++i) Log::Trace("t" + std::to_string(i));
    Log::Error("bad");
    const auto lines = Log::Recent();
    ASSERT_EQ(lines.size(), Log::kKeptLines);
    // 251 lines went in and 200 stay: t0 to t50 fell out, leaving t51 to t249 and the error.
    EXPECT_EQ(lines.front().text, "t51");
    EXPECT_EQ(lines.back().level, LogLevel::Error);
    Log::Clear();
}

TEST(Resources, LoadsByPathAndRefusesToLeaveTheFolder) {
    const auto root = std::filesystem::temp_directory_path() / ("mosaic-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Data");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // it is loaded.
    std::ofstream(root / "Data" / "Thing.json") << R"({"a": 1})";
    std::ofstream(root / "Data" / "Broken.json") << "{";
    Resources res(root);
    auto thing = res.LoadJson("Data/Thing");
    ASSERT_TRUE(thing);
    EXPECT_EQ((*thing)["a"], 1);
    EXPECT_FALSE(res.LoadJson("Data/Broken"));
    EXPECT_FALSE(res.LoadJson("Data/Missing"));
    EXPECT_FALSE(res.LoadText("../etc/passwd"));
    EXPECT_FALSE(res.LoadText("/etc/passwd"));
    int loads = 0;
    auto load = [&](const Resources& r, std::string_view p) -> std::shared_ptr<const int> {
        ++loads;
        auto j = r.LoadJson(p);
        return j ? std::make_shared<const int>((*j)["a"].get<int>()) : nullptr;
    };
    EXPECT_EQ(*res.Get<int>("Data/Thing", load), 1);
    EXPECT_EQ(*res.Get<int>("Data/Thing", load), 1);
    // The second Get is answered from the first result without running the loader again.
    EXPECT_EQ(loads, 1);
    std::filesystem::remove_all(root);
}

}  // namespace
