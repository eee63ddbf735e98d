// A wait of N frames means N whole frames run before the next command, whatever the command was.
#include "app/automation/ScriptRunner.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace app {

ScriptRunner::ScriptRunner(Script script, const CommandRegistry& registry, ScriptContext context)
    : script_(std::move(script)), registry_(registry), context_(context) {}

void ScriptRunner::Step() {
    if (finished_) return;
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (after_) {
        auto after = std::move(after_);
        after_ = nullptr;
        after();
    }
    while (next_ < script_.lines.size()) {
        const ScriptLine& line = script_.lines[next_++];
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
            case CommandOutcome::Kind::Fail:
                failure_ = script_.name + ":" + std::to_string(line.number) + ": " + outcome.message;
                std::fprintf(stderr, "%s\n", failure_.c_str());
                engine::Log::Error(failure_);
                exitCode_ = outcome.exitCode;
                finished_ = true;
                return;
            case CommandOutcome::Kind::Quit: finished_ = true; return;
        }
    }
    finished_ = true;
}

}  // namespace app
