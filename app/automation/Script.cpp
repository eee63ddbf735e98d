// Words keep their quotes out, so `tap "Btn Play"` names one node; the raw rest of the line is kept for the
// commands whose last argument is free text.
#include "app/automation/Script.h"

#include <fstream>
#include <sstream>

namespace app {
namespace {

// Turns script text into a list of numbered commands, all or nothing. LoadScript reads the whole
// file and hands its text to ParseScript, which passes every line through SplitLine for the
// unquoted words and through Trim for the raw tail. The first line that cannot be split ends the
// parse with nullopt and a message in error, so a caller never gets part of a script.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Cuts the comment off and splits the words; false when a quote is left open.
bool SplitLine(const std::string& line, std::string& code, std::vector<std::string>& words) {
    bool quoted = false;
    std::string word;
    bool inWord = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even with nothing inside it, so `""` yields an empty argument
            // rather than none.
            inWord = true;
            continue;
        }
        // This also cuts in the middle of a word: `a#b` leaves the word `a`.
        if (!quoted && c == '#') {
            end = i;
            break;
        }
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (quoted) return false;
    if (inWord) words.push_back(word);
    code = line.substr(0, end);
    return true;
}

}  // namespace

std::optional<Script> ParseScript(const std::string& name, const std::string& text, std::string& error) {
    Script script{name, {}};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line an editor
        // shows.
        ++number;
        std::string code;
        std::vector<std::string> words;
        if (!SplitLine(line, code, words)) {
            error = name + ":" + std::to_string(number) + ": unterminated quote";
            return std::nullopt;
        }
        if (words.empty()) continue;
        ScriptLine parsed;
        parsed.number = number;
        parsed.command = words.front();
        parsed.args.assign(words.begin() + 1, words.end());
        // For `expect a "b c"  # x` the code trims to `expect a "b c"`, the gap is at 6 and rest
        // becomes `a "b c"`, quotes kept.
        code = Trim(code);
        const auto gap = code.find_first_of(" \t");
        parsed.rest = gap == std::string::npos ? std::string() : Trim(code.substr(gap));
        script.lines.push_back(std::move(parsed));
    }
    return script;
}

std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "cannot read script " + file.string() + ": " +
                (std::filesystem::exists(file, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read script " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(file.string(), text.str(), error);
}

}  // namespace app
