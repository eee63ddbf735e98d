// The nine named places where a banner or a medium rectangle can sit on the screen.
#pragma once
#include <optional>
#include <string_view>

namespace sdk {

enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

std::string_view NameOf(AdViewPosition position);                 // "bottom-center"
std::optional<AdViewPosition> ParseAdViewPosition(std::string_view name);

}  // namespace sdk
