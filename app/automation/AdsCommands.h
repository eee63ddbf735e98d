// The automation commands of the ad services: `ads FORMAT ...` steers the simulated network per format,
// `ads removeads on|off` sets the remove-ads flag, `consent ...` steers the consent service; and the `ads` and
// `consent` sections of the state dump.
#pragma once

namespace app {

class CommandRegistry;
class StateDump;

void AddAdsCommands(CommandRegistry& registry);
void AddAdsSections(StateDump& dump);

}  // namespace app
