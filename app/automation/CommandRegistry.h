// The automation commands: each has a name, a usage line, a check of its arguments (run on the whole script
// before anything runs) and what it does. Names reserved for later builds fail the check with a clear message.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/automation/Script.h"

namespace engine {
class World;
class Platform;
}  // namespace engine

namespace app {

class StateDump;

// Scripted runs step fixed frames of 1/60 s: seconds in a script are counted in these frames.
inline constexpr double kFramesPerSecond = 60.0;

// What a command acts on.
struct ScriptContext {
    engine::World& world;
    engine::Platform& platform;
    const StateDump& dump;
};

struct CommandOutcome {
    enum class Kind { Next, Wait, Fail, Quit, Until };
    Kind kind = Kind::Next;
    long frames = 0;                // Wait: frames that run before the next command; Until: the most frames
    std::function<void()> after;    // Wait: runs when those frames have run
    int exitCode = 0;               // Fail
    std::string message;            // Fail
    std::function<std::string()> poll;  // Until: "" once it holds, else why not; asked now and after each frame

    static CommandOutcome Next() { return {}; }
    static CommandOutcome Wait(long frames, std::function<void()> after = {}) {
        return {Kind::Wait, frames, std::move(after), 0, {}};
    }
    static CommandOutcome Fail(int exitCode, std::string message) {
        return {Kind::Fail, 0, {}, exitCode, std::move(message)};
    }
    static CommandOutcome Quit() { return {Kind::Quit, 0, {}, 0, {}}; }
    static CommandOutcome Until(long maxFrames, std::function<std::string()> poll) {
        return {Kind::Until, maxFrames, {}, 0, {}, std::move(poll)};
    }
};

struct CommandSpec {
    std::string name;
    std::string usage;                                                    // "wait SECONDS"
    std::function<std::string(const ScriptLine&)> check;                  // "" when the arguments are good
    std::function<CommandOutcome(ScriptContext&, const ScriptLine&)> run;
};

class CommandRegistry {
public:
    void Add(CommandSpec spec);
    void Reserve(const std::string& name, const std::string& usage);
    const CommandSpec* Find(const std::string& name) const;
    // Every problem of the script, one message a line ("file:line: ..."); empty when it can run.
    std::vector<std::string> Check(const Script& script) const;
    std::vector<std::string> Usages() const;

private:
    std::map<std::string, CommandSpec> commands_;
    std::map<std::string, std::string> reserved_;
};

// Argument checks shared by the commands.
std::string ExpectArgCount(const ScriptLine& line, std::size_t min, std::size_t max);
bool ParseNumber(const std::string& text, double& out);
bool ParseWhole(const std::string& text, long& out);
// "90", "15m", "1h30m", "2d", "-1d": seconds, sign allowed.
bool ParseDuration(const std::string& text, double& seconds);

// wait, frames, dump, expect, focus, pause, resume, network, clock, quit; and the reserved names.
void AddCoreCommands(CommandRegistry& registry);

}  // namespace app
