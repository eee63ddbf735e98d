// The automation commands of the visible half: taps, presses and drags at canvas coordinates or on a node by
// name, pinches, keys and screenshots; and the `visible`, `targets` (the controls a press reaches), `escape`, `audio`
// and `haptics` sections of the state dump. Coordinates are on the
// 1080x1920 portrait canvas from its top-left corner, as a screenshot shows them.
#pragma once
#include <string>

namespace engine {
class Node;
class World;
}  // namespace engine

namespace app {

class CommandRegistry;
class StateDump;

void AddFrontEndCommands(CommandRegistry& registry);
void AddFrontEndSections(StateDump& dump);

// The first active, drawn UI node whose name is `name` or whose path ends with "/name", or null.
engine::Node* FindVisibleNode(engine::World& world, const std::string& name);

}  // namespace app
