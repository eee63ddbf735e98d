// Lines go into a fixed ring so that a long session never grows the log without bound. Any thread may log
// (the store opens beside the window at start).
#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Keeps the latest log lines in one process-wide ring, guarded by a single mutex. Writers
// overwrite the oldest slot once the ring is full, and readers get a copy in order of age. The
// mutex is not recursive, so nothing that runs under it may log.
struct Ring {
    std::array<LogLine, Log::kKeptLines> lines;
    std::size_t next = 0;
    std::size_t count = 0;
    bool echoTraces = false;
    std::mutex mutex;
};

Ring& ring() {
    static Ring r;
    return r;
}

void Append(LogLevel level, std::string_view text) {
    Ring& r = ring();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.lines[r.next] = LogLine{level, std::string(text)};
    r.next = (r.next + 1) % Log::kKeptLines;
    if (r.count < Log::kKeptLines) ++r.count;
    // Printing under the lock keeps stderr in the same order as the ring.
    if (level == LogLevel::Error || r.echoTraces) {
        std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

}  // namespace

void Log::Trace(std::string_view text) { Append(LogLevel::Trace, text); }
void Log::Error(std::string_view text) { Append(LogLevel::Error, text); }

std::vector<LogLine> Log::Recent() {
    Ring& r = ring();
    const std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<LogLine> out;
    out.reserve(r.count);
    // Adding kKeptLines before subtracting keeps the unsigned sum from wrapping. With 3 lines and
    // next at 3 this gives 0; with a full ring it gives 3, the oldest slot.
    const std::size_t first = (r.next + kKeptLines - r.count) % kKeptLines;
    for (std::size_t i = 0; i < r.count; ++i) out.push_back(r.lines[(first + i) % kKeptLines]);
    return out;
}

void Log::Clear() {
    Ring& r = ring();
    const std::lock_guard<std::mutex> lock(r.mutex);
    // Old texts stay in their slots until overwritten; a zero count hides them.
    r.next = 0;
    r.count = 0;
}

void Log::SetEchoTraces(bool echo) {
    Ring& r = ring();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.echoTraces = echo;
}

const char* Log::LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "trace"; }

}  // namespace engine
