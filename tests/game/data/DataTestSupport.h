// Shared bits of the game-data tests: the source tree's folders, and reading a file whole.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace data_test {

inline std::filesystem::path SourceDir() {
    return std::filesystem::path(MOSAIC_SOURCE_DIR);
}
inline std::filesystem::path ContentDir() {
    return SourceDir() / "content";
}
// A content root of small hand-made templates: PrefabModelBall/..., PrefabModelBrick/..., unprepared/...
inline std::filesystem::path FixtureTemplates() {
    return SourceDir() / "tests" / "fixtures" / "templates";
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(ReadText(file));
}

// A scratch folder of this test run.
inline std::filesystem::path ScratchDir(const std::string& name) {
    const char* base = std::getenv("MOSAIC_TEST_TMP");
    // One folder per process: CTest runs the cases of one test program side by side.
    auto dir = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
               ("data-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace data_test
