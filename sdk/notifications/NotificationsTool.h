// `mosaic3d tool notifications [--data-dir D]`: what the game has scheduled, one line each: the local fire
// time with its UTC offset, the title and the text.
#pragma once
#include <string>
#include <vector>

namespace sdk {

int RunNotificationsTool(const std::vector<std::string>& args);   // 0 listed, 1 unreadable, 2 bad arguments

}  // namespace sdk
