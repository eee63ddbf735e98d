// Shared bits of the content-tool tests: the source tree's folders, scratch folders, and reading a file
// whole.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace tools_test {

inline std::filesystem::path SourceDir() {
    return std::filesystem::path(MOSAIC_SOURCE_DIR);
}

// An empty scratch folder of this test run.
inline std::filesystem::path ScratchDir(const std::string& name) {
    const char* base = std::getenv("MOSAIC_TEST_TMP");
    // One folder per process: CTest runs the cases of one test program side by side.
    auto dir = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
               ("tools-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace tools_test
