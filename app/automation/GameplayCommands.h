// The automation commands of play: `open TYPE_MODEL` (a pick in a selection screen), and `hold SECONDS`,
// `tap` and `drag DX DY` on the in-game touch surface, through the input queue and the touch surface's own
// handlers; and the `gameplay` section of the state dump. AddGameplayCommands goes after the front end's
// commands: a bare `tap` is the surface's, `tap X Y` and `tap NAME` stay the front end's.
#pragma once

namespace app {

class CommandRegistry;
class StateDump;

void AddGameplayCommands(CommandRegistry& registry);
void AddGameplaySections(StateDump& dump);

}  // namespace app
