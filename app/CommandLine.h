// The program's command line. Bad arguments are reported with the usage and exit code 2.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app {

struct Options {
    bool headless = false;
    glm::ivec2 size{540, 960};
    std::optional<std::filesystem::path> dataDir;
    uint64_t seed = 1;
    std::optional<long> frames;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    std::optional<int64_t> now;                // --now: the instant the run's calendar clock starts at (UTC ms)
    std::optional<std::string> scene;          // a scene to start in instead of the start-up scene
    std::optional<std::string> remoteConfigUrl;   // where the remote-config template is fetched from
    std::optional<std::string> analyticsUrl;      // where analytics batches are uploaded
    std::string consentRegion = "other";          // --consent-region: "eea" needs the consent form
    bool verbose = false;
    bool version = false;
    bool help = false;
    std::vector<std::string> tool;             // `tool NAME ARGS...`
};

// Null with `error` set when the arguments cannot be used.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
