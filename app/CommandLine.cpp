// Every option takes its value as the next word; numbers must be whole and in range.
#include "app/CommandLine.h"

#include <charconv>

#include "engine/net/HttpTransfer.h"
#include "engine/store/LocalDateTime.h"

namespace app {
namespace {

// Turns the argument words into an Options, or into no Options and an error text at the first word
// that cannot be used. ParseCommandLine walks the words once, left to right, and writes accepted
// values over the defaults in Options, so a repeated option keeps its last value. Number options
// go through ParseLong and the window size through ParseSize; script, dump and scene names are
// taken as given, and RunProgram deals with them later.
bool ParseLong(const std::string& text, long& out) {
    // from_chars skips no spaces and takes no leading '+', and it stops at the first character
    // that does not fit, so the end pointer must be checked too: "12x" parses 12 but leaves ptr
    // short of the end. Empty and overflowing text fail through ec.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first 'x' and leaves the rest to ParseLong: "540x960" gives 540 and 960, while
// "540x960x2" fails because "960x2" is not a whole number. out is written only on success.
bool ParseSize(const std::string& text, glm::ivec2& out) {
    const auto x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseLong(text.substr(0, x), w) || !ParseLong(text.substr(x + 1), h)) return false;
    // Both ends of the range are allowed. The test comes before the casts, so the narrowing to int
    // cannot lose anything.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

}  // namespace

// Written by hand, so an option or default changed in ParseCommandLine or Options has to be
// changed here as well.
std::string UsageText() {
    return "usage: mosaic3d [options]\n"
           "       mosaic3d tool NAME [ARGS...]\n"
           "options:\n"
           "  --headless         run without a window or GL context\n"
           "  --size WxH         window size (default 540x960, portrait)\n"
           "  --data-dir DIR     where the save store lives (default $XDG_DATA_HOME/mosaic3d)\n"
           "  --seed N           seed of the random numbers (default 1)\n"
           "  --frames N         run N frames, then quit\n"
           "  --script FILE      run an automation script (see docs/automation.md)\n"
           "  --dump FILE        write the state dump when the program ends, and each time it gets SIGUSR1\n"
           "  --scene NAME       start in the named scene\n"
           "  --now ISO-8601     start the date and time of day here (local time from TZ unless the text\n"
           "                     ends in Z or an offset); it then moves on with the run's frames\n"
           "  --remote-config URL  fetch the remote configuration from URL (http, https or file)\n"
           "  --analytics-url URL  upload analytics events to URL in batches\n"
           "  --consent-region eea|other  the region the consent service sees (eea asks for consent)\n"
           "  --verbose          print traces as well as errors\n"
           "  --version          print the version\n"
           "  --help             print this help\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moving i on here makes the loop step over the value. The next word is taken whatever it
        // looks like, so "--dump --headless" names a dump file "--headless" and does not set
        // headless. a still refers to the option afterwards, which the later messages rely on.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // Only as the first word does tool start a tool run; later it is an unknown argument.
        // Everything behind it goes to the tool unread, so its own options never meet the checks
        // below.
        if (a == "tool" && i == 0) {
            o.tool.assign(args.begin() + 1, args.end());
            if (o.tool.empty()) {
                error = "tool needs a name";
                return std::nullopt;
            }
            return o;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--size") {
            const std::string* v = value("WxH");
            if (!v) return std::nullopt;
            if (!ParseSize(*v, o.size)) {
                error = "--size wants WxH between 64 and 8192, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            long n = 0;
            if (!v) return std::nullopt;
            // The sign is tested before the cast, since -1 would wrap to a huge unsigned seed.
            if (!ParseLong(*v, n) || n < 0) {
                error = "--seed wants a whole number >= 0, got '" + *v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--frames") {
            const std::string* v = value("a number");
            long n = 0;
            if (!v) return std::nullopt;
            if (!ParseLong(*v, n) || n < 0) {
                error = "--frames wants a whole number >= 0, got '" + *v + "'";
                return std::nullopt;
            }
            // 0 is a real limit: RunProgram compares before each frame and so runs none, while an
            // unset value sets no limit.
            o.frames = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            // An empty folder name would put the store in whatever folder the game was started from.
            if (v->empty()) {
                error = "--data-dir wants a folder, got ''";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--script") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--dump") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.dump = *v;
        } else if (a == "--now") {
            const std::string* v = value("a date and time");
            if (!v) return std::nullopt;
            o.now = engine::LocalDateTime::ParseInstant(*v);
            if (!o.now) {
                error = "--now wants a date and time such as 2026-12-24T09:30:00, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--remote-config" || a == "--analytics-url") {
            const std::string* v = value("an address");
            if (!v) return std::nullopt;
            if (!engine::HttpTransfer::SupportedUrl(*v)) {
                error = a + " wants an http://, https:// or file:// address, got '" + *v + "'";
                return std::nullopt;
            }
            (a == "--remote-config" ? o.remoteConfigUrl : o.analyticsUrl) = *v;
        } else if (a == "--consent-region") {
            const std::string* v = value("eea or other");
            if (!v) return std::nullopt;
            if (*v != "eea" && *v != "other") {
                error = "--consent-region wants eea or other, got '" + *v + "'";
                return std::nullopt;
            }
            o.consentRegion = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            // RunProgram matches this against the registered scenes, by name or by index number,
            // once the world exists.
            o.scene = *v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
