// The name a player reads for a model: its catalogue name without the material prefix, words apart.
#pragma once
#include <string>

#include "game/data/TypeModel.h"

namespace game {

std::string DisplayNameOf(TypeModel type);    // "Flag USA", "Emoji smile"
std::string DisplayNameOf(std::string name);  // the same for a catalogue name

}  // namespace game
