// The automation commands of the selection screens and popups: `show NAME` opens a popup that no screen opens
// on its own (the unlock and the daily popup), so that scripts can test it and take its picture; and the
// `screens` section of the state dump (every model tile's look, the open list, the gold balance).
#pragma once

namespace app {

class CommandRegistry;
class StateDump;

void AddScreenCommands(CommandRegistry& registry);
void AddScreenSections(StateDump& dump);

}  // namespace app
