// The program: builds the services and the world from the options, runs the frame loop (windowed or
// headless, with or without a script) and shuts down so that the game can save: focus loss first, then the
// dump, then the world's end, then the stores.
#pragma once
#include "app/CommandLine.h"

namespace app {

// Exit codes: 0 done, 1 a script expectation or command failed, 2 bad arguments or script, 3 no window,
// 4 another game runs on the same data folder.
constexpr int kExitDataFolderInUse = 4;
int RunProgram(const Options& options);

}  // namespace app
