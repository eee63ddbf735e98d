// `mosaic3d tool NAME ARGS...`: the content tools, run without a window or a world.
#pragma once
#include <string>
#include <vector>

namespace app {

// Exit codes: 0 done, 1 the tool failed, 2 an unknown tool or bad arguments.
int RunTool(const std::vector<std::string>& args);

}  // namespace app
