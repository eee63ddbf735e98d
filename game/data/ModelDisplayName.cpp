// "brick_emoji_smile" reads "Emoji smile": the prefix goes, underscores become blanks, the first letter is raised.
#include "game/data/ModelDisplayName.h"

#include <cctype>

namespace game {

std::string DisplayNameOf(std::string name) {
    if (name.rfind("brick_", 0) == 0) name = name.substr(6);
    for (char& c : name)
        if (c == '_') c = ' ';
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string DisplayNameOf(TypeModel type) { return DisplayNameOf(std::string(NameOf(type))); }

}  // namespace game
