// Runs a checked script against the world: before the first frame and after every frame it carries out
// commands until one asks for frames to pass. It never runs a command twice and stops at the first failure.
#pragma once
#include <functional>
#include <string>

#include "app/automation/CommandRegistry.h"
#include "app/automation/Script.h"

namespace app {

class ScriptRunner {
public:
    ScriptRunner(Script script, const CommandRegistry& registry, ScriptContext context);

    void Step();                        // the driver's turn, between frames
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }   // 0 ok, 1 a failed expectation or command
    const std::string& failure() const { return failure_; }

private:
    Script script_;
    const CommandRegistry& registry_;
    ScriptContext context_;
    std::size_t next_ = 0;
    void Fail(const ScriptLine& line, int exitCode, const std::string& message);

    long waitFrames_ = 0;
    std::function<void()> after_;
    std::function<std::string()> poll_;   // an `until` that has not held yet
    long pollFrames_ = 0;
    const ScriptLine* pollLine_ = nullptr;
    bool finished_ = false;
    int exitCode_ = 0;
    std::string failure_;
};

}  // namespace app
