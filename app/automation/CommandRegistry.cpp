// Checking the whole script first means a typo on line 90 costs nothing but the message, not a long run.
#include "app/automation/CommandRegistry.h"

#include <charconv>
#include <cmath>

namespace app {

// Keeps the script commands by name, checks a loaded script against them before it runs, and
// offers text parsers for the commands' arguments. Check asks Find for each line's command, lets
// its check function judge the arguments, and gathers the problems of all lines instead of
// stopping at the first. The parsers return false on bad text, and their output is to be ignored
// then.
void CommandRegistry::Add(CommandSpec spec) {
    reserved_.erase(spec.name);
    commands_[spec.name] = std::move(spec);
}

void CommandRegistry::Reserve(const std::string& name, const std::string& usage) {
    // Skipping a name that has a command, with Add dropping the reservation, keeps a name in one
    // table only, whichever call comes first.
    if (!commands_.count(name)) reserved_[name] = usage;
}

const CommandSpec* CommandRegistry::Find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandRegistry::Check(const Script& script) const {
    std::vector<std::string> problems;
    for (const auto& line : script.lines) {
        const std::string where = script.name + ":" + std::to_string(line.number) + ": ";
        if (const CommandSpec* spec = Find(line.command)) {
            // A command without a check function accepts any arguments.
            if (std::string problem = spec->check ? spec->check(line) : ""; !problem.empty())
                problems.push_back(where + problem + " (usage: " + spec->usage + ")");
        } else if (auto it = reserved_.find(line.command); it != reserved_.end()) {
            problems.push_back(where + "'" + line.command + "' is not available in this build yet (usage: " +
                               it->second + ")");
        } else {
            problems.push_back(where + "unknown command '" + line.command + "'");
        }
    }
    return problems;
}

std::vector<std::string> CommandRegistry::Usages() const {
    std::vector<std::string> out;
    for (const auto& [name, spec] : commands_) out.push_back(spec.usage);
    return out;
}

std::string ExpectArgCount(const ScriptLine& line, std::size_t min, std::size_t max) {
    const std::size_t n = line.args.size();
    if (n < min) return "'" + line.command + "' needs " + std::to_string(min) + " argument(s)";
    if (n > max) return "'" + line.command + "' takes at most " + std::to_string(max) + " argument(s)";
    return "";
}

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseWhole(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Whole units in any order once each, largest first by habit: "1d", "36h", "1h30m", "-2d", "90" (seconds).
bool ParseDuration(const std::string& text, double& seconds) {
    std::size_t at = 0;
    double sign = 1.0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text[0] == '-' ? -1.0 : 1.0;
        at = 1;
    }
    if (at == text.size()) return false;
    double plain = 0;
    // No unit means seconds. The sign is already cut off, so a negative number here means a second
    // sign, as in "--5", and is refused.
    if (ParseNumber(text.substr(at), plain)) {
        seconds = sign * plain;
        return plain >= 0;
    }
    seconds = 0;
    std::string seen;
    while (at < text.size()) {
        const std::size_t unit = text.find_first_of("dhms", at);
        // Refuses a number without a unit (the 30 in "1h30"), a unit without a number ("h") and a
        // repeated unit ("1h2h").
        if (unit == std::string::npos || unit == at || seen.find(text[unit]) != std::string::npos) return false;
        double value = 0;
        if (!ParseNumber(text.substr(at, unit - at), value) || value < 0) return false;
        const double scale = text[unit] == 'd' ? 86400.0 : text[unit] == 'h' ? 3600.0 : text[unit] == 'm' ? 60.0 : 1.0;
        // "1h30m" adds 1 * 3600 and 30 * 60 for 5400.
        seconds += value * scale;
        seen += text[unit];
        at = unit + 1;
    }
    // The sign covers the whole sum: "-2d" is -172800 and "-1h30m" is -5400.
    seconds *= sign;
    return true;
}

}  // namespace app
