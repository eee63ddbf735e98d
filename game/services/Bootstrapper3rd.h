// Before the first scene loads, builds the persistent services object from the template "Services" and keeps
// it for the whole run. Its components (platform start-up, remote configuration, analytics, attribution,
// social) reach the outside services through the world's sdk; a world that was given none gets a default one
// owned by the services object: no server, no files.
#pragma once

namespace engine {
class World;
}

namespace game {

class Bootstrapper3rd {
public:
    static constexpr const char* kResourcePath = "Services";
    static constexpr const char* kNodeName = "Services";

    static void Execute(engine::World& world);   // once per world; later calls do nothing
    static void Register();                      // as the engine's before-first-scene hook, once per process
};

}  // namespace game
