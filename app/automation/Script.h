// A parsed automation script: one command a line, words split on blanks, "#" starts a comment outside
// double quotes. The whole file is parsed and checked before the first command runs.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptLine {
    int number = 0;                 // 1-based line in the file
    std::string command;
    std::vector<std::string> args;  // words after the command, quotes removed
    std::string rest;               // the raw text after the command, trimmed (for expect's VALUE)
};

struct Script {
    std::string name;               // the file, for messages
    std::vector<ScriptLine> lines;
};

// Splits the text into lines and words; reports an unterminated quote as an error naming the line.
std::optional<Script> ParseScript(const std::string& name, const std::string& text, std::string& error);
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error);

}  // namespace app
