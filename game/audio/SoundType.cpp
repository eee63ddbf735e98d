// Names of the sound types, as the content files and the error lines spell them.
#include "game/audio/SoundType.h"

#include "game/data/EnumNames.h"

namespace game {
namespace {

constexpr EnumNames<SoundType, 7> kTypes({"None", "BallImpact1", "BallImpact2", "BallImpact3", "Win", "BGMagnet",
                                          "Click"});

}  // namespace

std::string_view NameOf(SoundType type) { return kTypes.Name(type); }

std::optional<SoundType> SoundTypeFromName(std::string_view name) { return kTypes.FromName(name); }

}  // namespace game
