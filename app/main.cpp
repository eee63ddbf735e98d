// mosaic3d: the game, its automation driver and its content tools in one program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/StartupMarks.h"
#include "app/tools/Tools.h"

// Parses the command line and does one thing with it: prints the usage or version, runs a content
// tool, or starts the program.
int main(int argc, char** argv) {
    app::StartupMarks::Begin();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    // Bad arguments end with 2, the code RunTool also gives for them.
    if (!options) {
        std::fprintf(stderr, "mosaic3d: %s\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("mosaic3d %s\n", MOSAIC_VERSION);
        return 0;
    }
    // Tools return here, before RunProgram is reached; RunTool relies on this check, as it reads
    // the first word unconditionally.
    if (!options->tool.empty()) return app::RunTool(options->tool);
    return app::RunProgram(*options);
}
