// The sounds the game names. The numbers are fixed: the ball-impact variants are chosen by value.
#pragma once
#include <optional>
#include <string_view>

namespace game {

enum class SoundType : int { None = 0, BallImpact1 = 1, BallImpact2 = 2, BallImpact3 = 3, Win = 4, BGMagnet = 5, Click = 6 };

std::string_view NameOf(SoundType type);                         // "Click"; "" outside the table
std::optional<SoundType> SoundTypeFromName(std::string_view name);  // exact, case-sensitive

}  // namespace game
