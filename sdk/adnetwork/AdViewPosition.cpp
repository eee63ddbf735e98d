// Names as the dump and scripts write them.
#include "sdk/adnetwork/AdViewPosition.h"

#include <array>
#include <utility>

namespace sdk {
namespace {

// Maps the nine ad positions to their text names and back through one table, so the two directions
// cannot disagree. A new position needs an entry here.
constexpr std::array<std::pair<AdViewPosition, std::string_view>, 9> kPositionNames = {{
    {AdViewPosition::TopLeft, "top-left"},
    {AdViewPosition::TopCenter, "top-center"},
    {AdViewPosition::TopRight, "top-right"},
    {AdViewPosition::Centered, "centered"},
    {AdViewPosition::CenterLeft, "center-left"},
    {AdViewPosition::CenterRight, "center-right"},
    {AdViewPosition::BottomLeft, "bottom-left"},
    {AdViewPosition::BottomCenter, "bottom-center"},
    {AdViewPosition::BottomRight, "bottom-right"},
}};

}  // namespace

// A position missing from the table reads as "centered".
std::string_view NameOf(AdViewPosition position) {
    for (const auto& [value, name] : kPositionNames)
        if (value == position) return name;
    return "centered";
}

// Matches the whole name exactly; unlike NameOf, an unknown one gives nullopt, so the caller
// decides on a fallback.
std::optional<AdViewPosition> ParseAdViewPosition(std::string_view name) {
    for (const auto& [value, text] : kPositionNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace sdk
