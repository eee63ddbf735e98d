// Lines go into a fixed ring so that a long session never grows the log without bound.
#include "engine/core/Log.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

struct Ring {
    std::array<LogLine, Log::kKeptLines> lines;
    std::size_t next = 0;
    std::size_t count = 0;
    bool echoTraces = false;
};

Ring& ring() {
    static Ring r;
    return r;
}

void Append(LogLevel level, std::string_view text) {
    Ring& r = ring();
    r.lines[r.next] = LogLine{level, std::string(text)};
    r.next = (r.next + 1) % Log::kKeptLines;
    if (r.count < Log::kKeptLines) ++r.count;
    if (level == LogLevel::Error || r.echoTraces) {
        std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

}  // namespace

void Log::Trace(std::string_view text) { Append(LogLevel::Trace, text); }
void Log::Error(std::string_view text) { Append(LogLevel::Error, text); }

std::vector<LogLine> Log::Recent() {
    const Ring& r = ring();
    std::vector<LogLine> out;
    out.reserve(r.count);
    const std::size_t first = (r.next + kKeptLines - r.count) % kKeptLines;
    for (std::size_t i = 0; i < r.count; ++i) out.push_back(r.lines[(first + i) % kKeptLines]);
    return out;
}

void Log::Clear() {
    Ring& r = ring();
    r.next = 0;
    r.count = 0;
}

void Log::SetEchoTraces(bool echo) { ring().echoTraces = echo; }

const char* Log::LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "trace"; }

}  // namespace engine
