// What the store tests share: a private folder per test, the errors the log received, and file helpers.
#pragma once
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace store_testing {

namespace fs = std::filesystem;

// A fresh folder under $MOSAIC_TEST_TMP (or the system temp folder), removed with everything in it.
class TempDir {
public:
    TempDir() {
        const char* root = std::getenv("MOSAIC_TEST_TMP");
        fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
        fs::create_directories(base);
        std::string pattern = (base / "store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed under " << base;
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine::Log::Recent()) {
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    }
    return out;
}

inline bool AnyErrorContains(const std::string& part) {
    for (const std::string& e : Errors()) {
        if (e.find(part) != std::string::npos) return true;
    }
    return false;
}

// Files in `dir` whose name contains `part`, sorted.
inline std::vector<fs::path> FilesContaining(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(part) != std::string::npos) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A JSON value of about `bytes` bytes in which every 2 KB run of text depends on `seed`; long strings keep it
// cheap to build and parse in a sanitizer build.
inline nlohmann::json BigValue(int seed, std::size_t bytes) {
    nlohmann::json parts = nlohmann::json::array();
    for (std::size_t i = 0; i * 2048 < bytes; ++i) {
        const char fill = static_cast<char>('a' + (static_cast<std::size_t>(seed) * 7 + i) % 26);
        parts.push_back({{"part", i}, {"seed", seed}, {"cells", std::string(2000, fill)}});
    }
    return {{"seed", seed}, {"parts", std::move(parts)}};
}

// The process may write no byte to any file while this is alive (a full disk, as the store sees it).
class NoFileWrites {
public:
    NoFileWrites() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit tiny = saved_;
        tiny.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~NoFileWrites() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Each test starts with an empty log so that it sees only its own errors.
struct StoreTest : ::testing::Test {
    void SetUp() override { engine::Log::Clear(); }
    TempDir dir;
    fs::path file() const { return dir / "save.db"; }
};

}  // namespace store_testing
