// The values are not contiguous (groups of 0, 100 and 1000), so the names are a table of pairs.
#include "game/services/EnumRemoteVarible.h"

#include <utility>

namespace game {
namespace {

using E = EnumRemoteVarible;
// Maps the remote variables to their exact names and back by walking one table of pairs. The
// lookups and the full list read the same rows, so a new enumerator needs a row here: without one
// it has no name, can't be found by name and is left out of the list. Rows stay in value order,
// because the list takes its order from them.
constexpr std::pair<E, std::string_view> kRemoteVariableNames[] = {
    {E::open_ad_on_off, "open_ad_on_off"},
    {E::inter_ad_on_off, "inter_ad_on_off"},
    {E::mrec_ad_on_off, "mrec_ad_on_off"},
    {E::banner_ad_on_off, "banner_ad_on_off"},
    {E::native_ad_on_off, "native_ad_on_off"},
    {E::offline_play_on_off, "offline_play_on_off"},
    {E::inter_ad_capping_time, "inter_ad_capping_time"},
    {E::open_ad_capping_time, "open_ad_capping_time"},
    {E::time_pause_to_show_AOA, "time_pause_to_show_AOA"},
    {E::level_show_rate, "level_show_rate"},
    {E::time_refresh_banner, "time_refresh_banner"},
    {E::OPEN_AD_UNIT_ID, "OPEN_AD_UNIT_ID"},
    {E::OPEN_AD_UNIT_ID_IOS, "OPEN_AD_UNIT_ID_IOS"},
    {E::NATIVE_AD_UNIT_ID, "NATIVE_AD_UNIT_ID"},
    {E::NATIVE_AD_UNIT_ID_IOS, "NATIVE_AD_UNIT_ID_IOS"},
    {E::MREC_AD_UNIT_ID, "MREC_AD_UNIT_ID"},
    {E::MREC_AD_UNIT_ID_IOS, "MREC_AD_UNIT_ID_IOS"},
    {E::INTER_IMAGE_AD_UNIT_ID, "INTER_IMAGE_AD_UNIT_ID"},
    {E::BANNER_AD_UNIT_ID_COLLAPSIBLE, "BANNER_AD_UNIT_ID_COLLAPSIBLE"},
    {E::BANNER_AD_UNIT_ID_NORMAL, "BANNER_AD_UNIT_ID_NORMAL"},
    {E::collapsible_ad_on_off, "collapsible_ad_on_off"},
};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run. A value between the
// groups, such as 6, matches no row and gives an empty view.
std::string_view NameOf(EnumRemoteVarible value) {
    for (const auto& [v, name] : kRemoteVariableNames)
        if (v == value) return name;
    return {};
}

std::optional<EnumRemoteVarible> EnumRemoteVaribleFromName(std::string_view name) {
    for (const auto& [v, n] : kRemoteVariableNames)
        if (n == name) return v;
    return std::nullopt;
}

// Built from the table on the first call and kept, so callers share one vector by reference.
const std::vector<EnumRemoteVarible>& AllRemoteVaribles() {
    static const std::vector<EnumRemoteVarible> all = [] {
        std::vector<EnumRemoteVarible> out;
        for (const auto& [v, name] : kRemoteVariableNames) out.push_back(v);
        return out;
    }();
    return all;
}

}  // namespace game
