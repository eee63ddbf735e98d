// The engine's log: two levels, trace and error, with the most recent lines kept for the state dump.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static constexpr std::size_t kKeptLines = 200;

    static void Trace(std::string_view text);            // free-text debug trace
    static void Error(std::string_view text);            // a failure the flow survives
    static std::vector<LogLine> Recent();                // oldest first, at most kKeptLines
    static void Clear();                                 // forget the kept lines (tests, fresh worlds)
    static void SetEchoTraces(bool echo);                // also print traces on stderr (errors always are)
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
