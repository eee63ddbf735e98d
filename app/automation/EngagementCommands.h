// The automation of the rating prompt, the reminders and the review service: `notifications permission
// grant|deny|pending` (the player's answer to the permission request), `review fail request|launch|none` (make
// the review service's next operations fail), and the `rate` and `notifications` sections of the state dump.
#pragma once

namespace app {

class CommandRegistry;
class StateDump;

void AddEngagementCommands(CommandRegistry& registry);
void AddEngagementSections(StateDump& dump);

}  // namespace app
