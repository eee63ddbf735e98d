// The automation language: parsing, argument checks, expectations and how commands share out the frames.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "app/CommandLine.h"
#include "app/automation/CommandRegistry.h"
#include "app/automation/Expectation.h"
#include "app/automation/GameSceneLookup.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/SaveStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace app;

namespace {

// A text that does not parse is a non-fatal failure here and comes back as an empty script, so the
// calling test goes on with no lines. The name "t.script" is the prefix the tests expect in front
// of every reported line number.
Script Parse(const std::string& text) {
    std::string error;
    auto script = ParseScript("t.script", text, error);
    EXPECT_TRUE(script) << error;
    return script.value_or(Script{});
}

TEST(ScriptParse, CommentsQuotesAndBlankLines) {
    Script s = Parse("# header\n\nwait 1  # trailing\ntap \"Btn #1\" now\n  expect /a == [1, 2]\n");
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].number, 3);
    EXPECT_EQ(s.lines[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ(s.lines[1].args, (std::vector<std::string>{"Btn #1", "now"}));
    // `rest` is the raw text after the command's name, so a JSON value with a space in it, such as
    // [1, 2], stays in one piece. `args` would split it.
    EXPECT_EQ(s.lines[2].rest, "/a == [1, 2]");
    std::string error;
    EXPECT_FALSE(ParseScript("t.script", "ok\ntap \"open\n", error));
    EXPECT_EQ(error, "t.script:2: unterminated quote");
}

TEST(ScriptCheck, NamesTheLineOfEveryProblem) {
    CommandRegistry registry;
    AddCoreCommands(registry);
    // Eight lines of which only the first is right. One bad line does not end the check: the other
    // seven each give one problem, in script order.
    const auto problems = registry.Check(
        Parse("wait 1\nwait -1\nframes 2.5\nfly\ntap 1 2\nexpect /a ~ 1\nfocus maybe\nexpect nope == 1\n"));
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_NE(problems[0].find("t.script:2:"), std::string::npos);
    EXPECT_NE(problems[1].find("t.script:3:"), std::string::npos);
    EXPECT_NE(problems[2].find("t.script:4: unknown command 'fly'"), std::string::npos);
    // Only the core commands are registered, and `tap` is not among them. Its message differs from
    // the one for `fly`, so a script's author can tell a command missing from this setup from a
    // misspelt one.
    EXPECT_NE(problems[3].find("t.script:5: 'tap' is not available"), std::string::npos);
    EXPECT_NE(problems[4].find("unknown operator '~'"), std::string::npos);
    EXPECT_NE(problems[5].find("t.script:7:"), std::string::npos);
    EXPECT_NE(problems[6].find("t.script:8: 'nope' is not a JSON pointer"), std::string::npos);
    EXPECT_TRUE(registry.Check(Parse("wait 0\nexpect /a == \"x y\"\nquit\n")).empty());
    // A wait too long to count in frames is refused, not run as no wait at all.
    const auto tooLong = registry.Check(Parse("wait 1e300\nwait 1000001\nwait 1e6\n"));
    // The upper limit is inclusive: 1e6 passes, while 1000001 and 1e300 are refused. The lower
    // limit, `wait 0`, passed above.
    ASSERT_EQ(tooLong.size(), 2u);
    EXPECT_NE(tooLong[0].find("t.script:1: '1e300' is not a number of seconds from 0 to 1000000"), std::string::npos)
        << tooLong[0];
    std::string error;
    // The path is a directory, which has to give an error of its own rather than read as an empty
    // script.
    EXPECT_FALSE(LoadScript(std::filesystem::temp_directory_path(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

struct ExpectCase {
    const char* op;
    const char* value;
    bool holds;
};

TEST(Expectation, OperatorsOnTheDump) {
    const nlohmann::json dump = {{"n", 120}, {"f", 0.5}, {"s", "hello world"}, {"a", {0, 1}}, {"o", {{"k", 1}}}};
    // Numbers compare by value, so 120 equals 120.0. `contains` looks for a substring in a string,
    // an element in an array and a key in an object. A string has no order against a number, and a
    // missing value is not equal to null: both simply do not hold.
    const std::vector<std::pair<std::string, ExpectCase>> cases = {
        {"/n", {"==", "120", true}},       {"/n", {"==", "120.0", true}},   {"/n", {"!=", "121", true}},
        {"/n", {"<", "121", true}},        {"/n", {"<=", "119", false}},    {"/n", {"<=", "120", true}},
        {"/n", {"<", "120", false}},       {"/n", {">", "120", false}},     {"/n", {">=", "120", true}},    {"/f", {">", "0.25", true}},
        {"/f", {">=", "0.5", true}},       {"/s", {"==", "\"hello world\"", true}},
        {"/s", {"contains", "world", true}}, {"/s", {"==", "hello", false}}, {"/a", {"contains", "1", true}},
        {"/a", {"contains", "2", false}},  {"/o", {"contains", "k", true}}, {"/s", {"<", "1", false}},
        {"/missing", {"==", "null", false}},
    };
    for (const auto& [pointer, c] : cases) {
        std::string error;
        auto e = Expectation::Parse(pointer, c.op, c.value, error);
        ASSERT_TRUE(e) << error;
        // `Evaluate` returns an empty text when the expectation holds and the failure message
        // otherwise, so empty() is the verdict.
        EXPECT_EQ(e->Evaluate(dump).empty(), c.holds) << pointer << " " << c.op << " " << c.value;
    }
    std::string error;
    const std::string message = Expectation::Parse("/n", "==", "7", error)->Evaluate(dump);
    EXPECT_EQ(message, "expect /n == 7: actual 120");
}

// An expectation builds only the section its pointer reaches into; the root pointer still sees every section.
TEST(Expectation, ReadsOnlyTheSectionItPointsInto) {
    engine::World world;
    StateDump dump;
    int built = 0;
    dump.Add("time", [](engine::World&) { return nlohmann::json{{"frame", 3}}; });
    // The section returns its own build count, so the order of the cases matters: "/slow" expects
    // 1 and must come before the root pointer, which builds it a second time.
    dump.Add("slow", [&built](engine::World&) { return nlohmann::json(++built); });
    const std::vector<std::tuple<std::string, std::string, std::string, bool>> cases = {
        {"/time/frame", "==", "3", true}, {"/time", "contains", "frame", true}, {"/slow", "==", "1", true},
        {"", "contains", "time", true},   {"/nothing/here", "==", "1", false},  {"/tim", "==", "3", false},
    };
    // "/tim" must not reach "time": a section is picked by its whole name, not by a prefix.
    for (const auto& [pointer, op, value, holds] : cases) {
        std::string error;
        auto e = Expectation::Parse(pointer, op, value, error);
        ASSERT_TRUE(e) << error;
        EXPECT_EQ(e->Evaluate(dump, world).empty(), holds) << pointer << " " << op << " " << value;
    }
    EXPECT_EQ(built, 2);  // by "/slow" and by the root pointer, not by the pointers into other sections
}

// A fresh world with the core commands and sections, and a script run against it frame by frame.
struct CoreRun {
    engine::World world;
    engine::Platform platform;
    StateDump dump;
    CommandRegistry registry;
    // Declared last, so it is destroyed before the world, platform, dump and registry it was
    // given.
    std::optional<ScriptRunner> runner;
    CoreRun() {
        AddCoreSections(dump);
        AddCoreCommands(registry);
    }
    // The frames the script took (at most 100).
    int Run(const std::string& text) {
        // A second Run replaces the runner but keeps the world, so its script starts at the frame
        // the first one reached.
        runner.emplace(Parse(text), registry, ScriptContext{world, platform, dump});
        // The first step comes before any world step, so commands that need no frame run in frame
        // 0, and a script made only of those takes 0 frames.
        runner->Step();
        int frames = 0;
        // The limit ends the loop for a script that never finishes; the test then sees 100 frames
        // instead of hanging.
        while (!runner->finished() && frames < 100) {
            world.Step();
            ++frames;
            runner->Step();
        }
        return frames;
    }
};

TEST(ScriptRunner, FramesPassBetweenCommandsAndAFailureStopsTheScript) {
    CoreRun r;
    const int frames = r.Run("expect /time/frame == 0\nframes 2\nexpect /time/frame == 2\nwait 0.05\n"
                             "expect /time/frame == 5\nnetwork off\nexpect /time/frame == 6\nquit\n");
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(r.runner->exitCode(), 1);
    EXPECT_NE(r.runner->failure().find("t.script:7: expect /time/frame == 6: actual 5"), std::string::npos);
    EXPECT_EQ(r.platform.IsNetworkReachable(), false);
}

// `until` goes on in the frame its expectation first holds, at once when it already does, and fails with the
// last actual value when its time runs out.
TEST(ScriptRunner, UntilWaitsForItsExpectationWithinItsLimit) {
    CoreRun r;
    // The first `until` takes 0 frames, the second 7, and the third gives up after 0.05 s, which
    // is 3 more: 10 in all, the same 10 its message reports as the last actual value.
    const int frames = r.Run("until 1 /time/frame >= 0\nexpect /time/frame == 0\nuntil 1 /time/frame == 7\n"
                             "expect /time/frame == 7\nuntil 0.05 /time/frame == 100\n");
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(r.runner->exitCode(), 1);
    EXPECT_NE(r.runner->failure().find("t.script:5: did not hold in time: expect /time/frame == 100: actual 10"),
              std::string::npos)
        << r.runner->failure();
    // A limit of 0 is refused, and so is an expectation without operator and value; both are found
    // before the script runs.
    EXPECT_EQ(r.registry.Check(Parse("until 0 /time/frame == 1\nuntil 2 /time/frame\n")).size(), 2u);
}

TEST(ScriptRunner, TheClockJumpsOnlyTheCalendar) {
    CoreRun r;
    r.world.wallClock().StartAt(1798104600000, *r.world.manualClock());  // 2026-12-24T09:30:00Z
    // One problem each: an unknown unit, a word other than `advance`, and no duration. Going back
    // is written as a negative advance.
    EXPECT_EQ(r.registry.Check(Parse("clock advance 1x\nclock back 1d\nclock advance\n")).size(), 3u);
    // 60 frames add 1,000 ms and 1d2h adds 93,600,000 ms to the start, giving 1798198201000; -90
    // is in seconds and takes off 90,000 ms. The frame count stays at 60 across the jump.
    r.Run("frames 60\nclock advance 1d2h\nexpect /time/wall/utcMilliseconds == 1798198201000\n"
          "expect /time/frame == 60\nclock advance -90\nexpect /time/wall/utcMilliseconds == 1798198111000\n");
    EXPECT_EQ(r.runner->exitCode(), 0) << r.runner->failure();
}

TEST(ScriptCheck, DurationsInUnits) {
    // A bare number is seconds, and parts add up: 1h30m is 3600 + 1800 = 5400. A leading minus
    // applies to the whole duration.
    const std::pair<const char*, double> good[] = {{"90", 90},     {"15m", 900},   {"1h30m", 5400},
                                                   {"2d", 172800}, {"-1d", -86400}, {"0.5h", 1800}};
    for (const auto& [text, seconds] : good) {
        double s = 0;
        EXPECT_TRUE(ParseDuration(text, s)) << text;
        EXPECT_EQ(s, seconds) << text;
    }
    // Each number needs a unit behind it once units are used, a unit may not come twice, and a
    // minus may stand only at the front.
    for (const char* bad : {"", "-", "d", "1x", "1d1d", "1h-2m", "h1", "1.5.2s"}) {
        double s = 0;
        EXPECT_FALSE(ParseDuration(bad, s)) << bad;
    }
}

TEST(CommandLine, OptionsAndErrors) {
    std::string error;
    auto o = ParseCommandLine({"--headless", "--size", "600x1000", "--frames", "12", "--seed", "7"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->size, glm::ivec2(600, 1000));
    EXPECT_EQ(*o->frames, 12);
    EXPECT_EQ(o->seed, 7u);
    auto now = ParseCommandLine({"--now", "2026-12-24T09:30:00Z"}, error);
    ASSERT_TRUE(now) << error;
    EXPECT_EQ(now->now, 1798104600000);
    // "10x10" has the same form as the accepted "600x1000" and is still refused, so a size is
    // checked for its value too. An option without its value and an empty data folder are errors
    // as well.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--size", "big"}, {"--frames"}, {"--frames", "-1"},
                                         {"--seed", "x"}, {"--nope"}, {"--size", "10x10"}, {"--now", "today"},
                                         {"--data-dir", ""}}) {
        EXPECT_FALSE(ParseCommandLine(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
    // The word `tool` itself is dropped; what follows it is passed on untouched, in order.
    auto tool = ParseCommandLine({"tool", "prepare-template", "a", "b"}, error);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->tool, (std::vector<std::string>{"prepare-template", "a", "b"}));
}

TEST(StateDump, KeysThatAreNotUtf8AreWrittenReplacedAndTheFileIsPrivate) {
    auto saves = engine::SaveStore::Open(":memory:");
    // The byte 0xFF can never occur in UTF-8. The dump must still be written, with U+FFFD (EF BF
    // BD) in its place, instead of failing on one bad key.
    saves->Save(std::string_view("Coin\xff"), 3);
    engine::World world(engine::WorldServices{.saves = saves.get()});
    StateDump dump;
    AddCoreSections(dump);
    // The process id keeps test processes that run side by side from writing the same file.
    const auto file = std::filesystem::temp_directory_path() / ("mosaic-dump-" + std::to_string(::getpid()) + ".json");
    // Under this mask a file created in the ordinary way would be 0644, readable by everyone. The
    // 0600 expected below therefore has to come from WriteTo, not from a strict mask in the
    // environment.
    const mode_t old = ::umask(022);
    ASSERT_TRUE(dump.WriteTo(file, world));
    ::umask(old);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"Coin\xEF\xBF\xBD\": 3"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove(file);
}

// The commands' lookup of a screen remembers what it found: a reloaded game scene, or a screen destroyed,
// must be looked up afresh, never answered with what is gone.
struct LookupProbe : engine::Component {};

TEST(GameSceneLookup, FindsTheLiveComponentAfterAReloadOrARemoval) {
    engine::World world;
    world.scenes().Register(game::kGameSceneIndex, "Game", [](engine::Scene& s) {
        s.CreateRoot("Probe")->AddComponent<LookupProbe>();
        s.CreateRoot("Second")->AddComponent<LookupProbe>();
    });
    world.scenes().LoadScene(game::kGameSceneIndex);
    // Asks for the loaded scene anew on each call, so after a reload it gives the new scene's
    // component to compare with.
    auto live = [&](std::size_t root) {
        return world.scenes().GetSceneByBuildIndex(game::kGameSceneIndex)->root(root)->GetComponent<LookupProbe>();
    };
    EXPECT_EQ(FindInGameScene<LookupProbe>(world), live(0));
    world.scenes().LoadScene(game::kGameSceneIndex);
    EXPECT_EQ(FindInGameScene<LookupProbe>(world), live(0));
    // The component is destroyed, not its node, so "Second" is still root 1 when the lookup has to
    // move on to it.
    world.Destroy(live(0));
    world.Step();
    EXPECT_EQ(FindInGameScene<LookupProbe>(world), live(1));
}

}  // namespace
