// One reminder's words: its title and its text.
#pragma once
#include <string>

namespace game {

struct NotiContent {
    std::string Tittle;
    std::string Des;
};

}  // namespace game
