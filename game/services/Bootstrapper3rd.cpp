// The object is built straight into the persistent scene, so it is live before any scene component reads a
// remote variable or sends an event.
#include "game/services/Bootstrapper3rd.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/services/SdkHost.h"
#include "game/services/ServicesTemplate.h"

namespace game {

void Bootstrapper3rd::Execute(engine::World& world) {
    engine::Scene& persistent = world.scenes().persistentScene();
    if (persistent.FindRoot(kNodeName)) return;
    auto node = std::make_unique<engine::Node>(kNodeName);
    sdk::Sdk* services = world.FindSystem<sdk::Sdk>();
    std::unique_ptr<sdk::Sdk> owned;
    if (!services) {
        sdk::SdkSettings settings;
        settings.platform = world.hasPlatform() ? &world.platform() : nullptr;
        owned = std::make_unique<sdk::Sdk>(settings);
        owned->Attach(world);
        services = owned.get();
    }
    engine::Resources* resources = world.hasResources() ? &world.resources() : nullptr;
    std::optional<nlohmann::json> layout = resources ? resources->LoadJson(kResourcePath) : std::nullopt;
    if (!layout) {
        engine::Log::Error(std::string("the services template \"") + kResourcePath +
                           "\" is missing; the built-in one is used");
        layout = ServicesTemplate::BuiltIn();
    }
    ServicesTemplate::Build(*node, *layout, *services, resources);
    // Last on the object, so the components before it can still reach their services while they are torn down.
    if (owned) node->AddComponent<SdkHost>()->owned = std::move(owned);
    persistent.AddRoot(std::move(node));
}

void Bootstrapper3rd::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::SceneManager::AddBeforeFirstSceneLoad([](engine::World& world) { Execute(world); });
}

}  // namespace game
