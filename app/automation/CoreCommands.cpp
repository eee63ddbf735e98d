// The commands every build has: time, the calendar clock, dumps and expectations, focus and pause, the network switch, quit.
#include <cmath>
#include <optional>

#include "app/automation/CommandRegistry.h"
#include "app/automation/Expectation.h"
#include "app/automation/StateDump.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace app {
namespace {

// A wait long enough to count in frames without overflow, and longer than any test or soak needs.
constexpr double kLongestWait = 1e6;

// The upper limit keeps the later conversion to frames small: 1000000 s times 60 is 60000000
// frames, which fits even a 32-bit long. Zero is allowed, so `wait 0` gives a wait of 0 frames.
std::string CheckSeconds(const ScriptLine& line) {
    // The count is tested before anything else because args[0] may be read only once a word is
    // known to be there. The helper's message is passed on as it is; an empty one means the count
    // is right.
    if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
    double s = 0;
    if (!ParseNumber(line.args[0], s) || s < 0 || s > kLongestWait)
        return "'" + line.args[0] + "' is not a number of seconds from 0 to 1000000";
    return "";
}

// The word must match one of the two exactly, case included. The run functions lean on this: they
// compare with one of the words and take anything else to be the other.
std::string CheckChoice(const ScriptLine& line, const char* a, const char* b) {
    if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
    if (line.args[0] != a && line.args[0] != b) return "expected '" + std::string(a) + "' or '" + b + "'";
    return "";
}

// The raw text after the first `words` words: expect's value may be JSON with blanks in it.
std::string TextAfterWords(const std::string& rest, int words) {
    // Each pass skips the blanks before a word, then the word, and leaves `at` on the blank behind
    // it. For "/time/frame == 120" and two words, `at` goes to 11, then to 14; the text starts at
    // 15 and "120" is returned.
    std::size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = rest.find_first_not_of(" \t", at);
        at = rest.find_first_of(" \t", at);
        // Reached when the text ends within or before a counted word, so nothing can follow it.
        // When the first search finds only blanks, `at` is already npos and the second search
        // keeps it there.
        if (at == std::string::npos) return "";
    }
    // Only the blanks before the value are dropped; blanks inside it or at its end stay in the
    // returned text.
    const std::size_t start = rest.find_first_not_of(" \t", at);
    return start == std::string::npos ? "" : rest.substr(start);
}

// Used by both the check and the run of `expect`, so the two read the line in the same way. Three
// words are the least, not the exact count, since a value such as {"a": 1} is split into two.
std::optional<Expectation> ParseExpect(const ScriptLine& line, std::string& error) {
    if (line.args.size() < 3) {
        error = "'expect' needs a pointer, an operator and a value";
        return std::nullopt;
    }
    // The pointer and operator come from the split words, but the value comes from the raw text,
    // which still has the blanks that splitting removed.
    return Expectation::Parse(line.args[0], line.args[1], TextAfterWords(line.rest, 2), error);
}

// The parsed expectation is thrown away; only the message counts. Parsing writes to `error` only
// when it fails, so a good line leaves it empty, which is what a passed check returns.
std::string CheckExpect(const ScriptLine& line) {
    std::string error;
    ParseExpect(line, error);
    return error;
}

// `until SECONDS POINTER OP VALUE`: the expectation's words follow the time limit.
std::optional<Expectation> ParseUntil(const ScriptLine& line, std::string& error) {
    double s = 0;
    if (line.args.size() < 4) {
        error = "'until' needs seconds, a pointer, an operator and a value";
        return std::nullopt;
    }
    // Unlike `wait`, a limit of zero is refused here.
    if (!ParseNumber(line.args[0], s) || s <= 0) {
        error = "'" + line.args[0] + "' is not a number of seconds > 0";
        return std::nullopt;
    }
    // Three words are skipped here, not two, because the seconds stand before the pointer and the
    // operator.
    return Expectation::Parse(line.args[1], line.args[2], TextAfterWords(line.rest, 3), error);
}

// Nothing is evaluated here: the outcome carries a poll function, and whoever handles the outcome
// calls it until it returns an empty string or the frames run out. `until 2.5 ...` allows at most
// 150 frames.
CommandOutcome RunUntil(ScriptContext& ctx, const ScriptLine& line) {
    std::string error;
    // Dereferenced without a test because the check has already parsed the same line with the same
    // function. Running a line that has not passed its check would read an empty optional.
    const Expectation expectation = *ParseUntil(line, error);
    double s = 0;
    ParseNumber(line.args[0], s);
    // The poll is called after this function has returned. It holds the expectation by value but
    // the context only by address, so the context must outlive the wait.
    ScriptContext* context = &ctx;
    return CommandOutcome::Until(std::lround(s * kFramesPerSecond), [context, expectation] {
        return expectation.Evaluate(context->dump, context->world);
    });
}

// Looks at the state once, as it is now, where `until` keeps asking. A mismatch ends in Fail with
// exit code 1 and the evaluation's own message.
CommandOutcome RunExpect(ScriptContext& ctx, const ScriptLine& line) {
    std::string error;
    auto expectation = ParseExpect(line, error);
    const std::string failure = expectation->Evaluate(ctx.dump, ctx.world);
    if (failure.empty()) return CommandOutcome::Next();
    return CommandOutcome::Fail(1, failure);
}

}  // namespace

// Each entry pairs a check with a run function. The run functions parse their arguments again and
// ignore the parser's result, which is sound only because the check accepted the same words; a
// looser check would let them go on with the zero they start from.
void AddCoreCommands(CommandRegistry& registry) {
    registry.Add({"wait", "wait SECONDS", CheckSeconds, [](ScriptContext&, const ScriptLine& line) {
                      double s = 0;
                      ParseNumber(line.args[0], s);
                      // Rounds to the nearest frame: 0.5 s is 30 frames and 0.01 s is 1, but 0.005
                      // s comes to 0.3 and so to 0 frames.
                      return CommandOutcome::Wait(std::lround(s * kFramesPerSecond));
                  }});
    registry.Add({"frames", "frames N",
                  [](const ScriptLine& line) {
                      if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
                      long n = 0;
                      return ParseWhole(line.args[0], n) && n >= 0 ? std::string()
                                                                   : "'" + line.args[0] + "' is not a whole number >= 0";
                  },
                  [](ScriptContext&, const ScriptLine& line) {
                      long n = 0;
                      ParseWhole(line.args[0], n);
                      return CommandOutcome::Wait(n);
                  }});
    registry.Add({"dump", "dump FILE", [](const ScriptLine& line) { return ExpectArgCount(line, 1, 1); },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      // Whether the file can be written is known only now, as the check sees just
                      // the argument count. A failed write becomes Fail with exit code 1.
                      if (ctx.dump.WriteTo(line.args[0], ctx.world)) return CommandOutcome::Next();
                      return CommandOutcome::Fail(1, "could not write the dump to " + line.args[0]);
                  }});
    registry.Add({"expect", "expect POINTER OP VALUE", CheckExpect, RunExpect});
    registry.Add({"until", "until SECONDS POINTER OP VALUE",
                  [](const ScriptLine& line) {
                      std::string error;
                      ParseUntil(line, error);
                      return error;
                  },
                  RunUntil});
    registry.Add({"focus", "focus lost|gained", [](const ScriptLine& l) { return CheckChoice(l, "lost", "gained"); },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      ctx.world.SendApplicationFocus(line.args[0] == "gained");
                      return CommandOutcome::Next();
                  }});
    // Going to the background is a focus loss followed by a pause, and coming back the reverse.
    registry.Add({"pause", "pause", [](const ScriptLine& l) { return ExpectArgCount(l, 0, 0); },
                  [](ScriptContext& ctx, const ScriptLine&) {
                      ctx.world.SendApplicationFocus(false);
                      ctx.world.SendApplicationPause(true);
                      return CommandOutcome::Next();
                  }});
    registry.Add({"resume", "resume", [](const ScriptLine& l) { return ExpectArgCount(l, 0, 0); },
                  [](ScriptContext& ctx, const ScriptLine&) {
                      ctx.world.SendApplicationPause(false);
                      ctx.world.SendApplicationFocus(true);
                      return CommandOutcome::Next();
                  }});
    registry.Add({"network", "network on|off", [](const ScriptLine& l) { return CheckChoice(l, "on", "off"); },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      ctx.platform.SetNetworkOverride(line.args[0] == "on");
                      return CommandOutcome::Next();
                  }});
    // Only the calendar jumps: a day can pass in one frame while game time and frames go on as they were.
    registry.Add({"clock", "clock advance DURATION",
                  [](const ScriptLine& line) {
                      if (auto e = ExpectArgCount(line, 2, 2); !e.empty()) return e;
                      double s = 0;
                      // Wrapped in std::string because the lambda's return type is deduced: every
                      // return has to give the same type, and a bare literal would not compile
                      // beside the others.
                      if (line.args[0] != "advance") return std::string("expected 'advance'");
                      return ParseDuration(line.args[1], s)
                                 ? std::string()
                                 : "'" + line.args[1] + "' is not a duration such as 90, 15m, 1h30m or 1d";
                  },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      double s = 0;
                      ParseDuration(line.args[1], s);
                      // The duration arrives in seconds: 1h30m is 3600 + 1800 = 5400, a plain 90
                      // is 90, and -1d passes -86400.
                      ctx.world.wallClock().Advance(s);
                      return CommandOutcome::Next();
                  }});
    registry.Add({"quit", "quit", [](const ScriptLine& l) { return ExpectArgCount(l, 0, 0); },
                  [](ScriptContext&, const ScriptLine&) { return CommandOutcome::Quit(); }});

    // These names get a usage line but no check or run function. `tap` and `open` are also
    // registered as working commands by AddGameplayCommands.
    registry.Reserve("tap", "tap X Y | tap NAME");
    registry.Reserve("press", "press X Y");
    registry.Reserve("move", "move X Y");
    registry.Reserve("release", "release");
    registry.Reserve("pinch", "pinch SCALE");
    registry.Reserve("key", "key NAME");
    registry.Reserve("screenshot", "screenshot FILE");
    registry.Reserve("open", "open TYPE_MODEL");
}

}  // namespace app
