// Every fuzzer's seeds, and every input that once made one of them find a fault, run through the same target
// under this build's sanitizers: a fault fixed stays fixed. A new finding goes into fuzzers/regressions/TARGET/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzers/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

class FuzzRegression : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzRegression, SeedsAndPastFindingsRunCleanly) {
    const fuzz::Target target = fuzz::TargetNamed(GetParam());
    ASSERT_TRUE(target);
    int inputs = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(MOSAIC_SOURCE_DIR) / "fuzzers" / folder / GetParam();
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            SCOPED_TRACE(entry.path().string());
            target(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seeds for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         ::testing::Values("record", "template", "vox", "script", "store"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
