// The `startup` section of the state dump: which way the loading screen went, its top bar and bar, and the age
// gate's year, countdown and buttons while it is up.
#pragma once

namespace app {

class StateDump;

void AddStartupSections(StateDump& dump);

}  // namespace app
