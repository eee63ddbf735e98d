// A wait of N frames means N whole frames run before the next command, whatever the command was.
#include "app/automation/ScriptRunner.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace app {

// Carries a script through the frames as a small state machine. Each Step first settles what the
// last command left pending, in the order frame count, poll, after callback, and only then runs
// further commands until one needs frames, fails or quits. Fail and the end of the script both set
// finished_, after which Step does nothing. The registry is held by reference and must outlive the
// runner.
ScriptRunner::ScriptRunner(Script script, const CommandRegistry& registry, ScriptContext context)
    : script_(std::move(script)), registry_(registry), context_(context) {}

void ScriptRunner::Step() {
    if (finished_) return;
    // With 3 frames to wait, two Steps return here and the third goes on.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (poll_) {
        const std::string why = poll_();
        if (!why.empty()) {
            // Frames count the retries after the first check: with 2, the second failed retry ends
            // the script.
            if (--pollFrames_ > 0) return;
            poll_ = nullptr;
            Fail(*pollLine_, 1, "did not hold in time: " + why);
            return;
        }
        poll_ = nullptr;
    }
    if (after_) {
        auto after = std::move(after_);
        after_ = nullptr;
        after();
    }
    while (next_ < script_.lines.size()) {
        const ScriptLine& line = script_.lines[next_++];
        // The result of Find is used as it comes, so every command must already have been checked
        // against this registry.
        const CommandOutcome outcome = registry_.Find(line.command)->run(context_, line);
        switch (outcome.kind) {
            case CommandOutcome::Kind::Next: continue;
            case CommandOutcome::Kind::Wait:
                if (outcome.frames <= 0) {
                    if (outcome.after) outcome.after();
                    continue;
                }
                waitFrames_ = outcome.frames;
                after_ = outcome.after;
                return;
            case CommandOutcome::Kind::Fail: Fail(line, outcome.exitCode, outcome.message); return;
            case CommandOutcome::Kind::Until:
                if (outcome.poll().empty()) continue;
                poll_ = outcome.poll;
                pollFrames_ = outcome.frames;
                // Stays valid across Steps because script_.lines does not change after
                // construction.
                pollLine_ = &line;
                if (pollFrames_ > 0) return;
                poll_ = nullptr;
                Fail(line, 1, "did not hold in time: " + outcome.poll());
                return;
            case CommandOutcome::Kind::Quit: finished_ = true; return;
        }
    }
    finished_ = true;
}

void ScriptRunner::Fail(const ScriptLine& line, int exitCode, const std::string& message) {
    failure_ = script_.name + ":" + std::to_string(line.number) + ": " + message;
    std::fprintf(stderr, "%s\n", failure_.c_str());
    engine::Log::Error(failure_);
    exitCode_ = exitCode;
    finished_ = true;
}

}  // namespace app
