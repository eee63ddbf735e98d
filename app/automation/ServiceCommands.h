// The automation of the outside services: `remote NAME VALUE` (a value as if this run's fetch delivered it)
// and `services ready|unavailable|silent` (how the platform's readiness check answers from now on); the dump
// sections `remote` (every variable with its type, value and origin) and `analytics` (the last 200 events,
// the user properties and the upload queue's length).
#pragma once

namespace app {

class CommandRegistry;
class StateDump;

void AddServiceCommands(CommandRegistry& registry);
void AddServiceSections(StateDump& dump);

}  // namespace app
