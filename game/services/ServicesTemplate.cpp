// Each component type the template may name is one entry here: how it is added and which authored values and
// services it is given.
#include "game/services/ServicesTemplate.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include <cstdlib>

#include "game/ads/AdsBreak.h"
#include "game/ads/AdsBuilder.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppsFlyerManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/RemoteConfigControl.h"
#include "sdk/Sdk.h"

namespace game {
namespace {

using Adder = std::function<void(engine::Node&, const nlohmann::json&, sdk::Sdk&, engine::Resources*)>;

// Builds the services object from a JSON list by looking up each entry's type in a table of
// functions. Build walks the list in order and hands the matching function the node, that one
// entry, the sdk and the resources; the function adds the component and sets its authored values
// and services. Sdk services are passed on as raw addresses, so they have to stay alive as long as
// the components use them. A new component type needs a row in this table, and an entry in BuiltIn
// if the fallback should carry it.
const std::map<std::string, Adder>& Adders() {
    static const std::map<std::string, Adder> adders = {
        {"FirebaseManager",
         [](engine::Node& n, const nlohmann::json&, sdk::Sdk& s, engine::Resources*) {
             n.AddComponent<FirebaseManager>()->firebaseApp = &s.firebaseApp();
         }},
        {"RemoteConfigControl",
         [](engine::Node& n, const nlohmann::json& layout, sdk::Sdk& s, engine::Resources* r) {
             auto* control = n.AddComponent<RemoteConfigControl>();
             control->remoteConfig = &s.remoteConfig();
             // Here layout is this component's own entry, not the whole template. An entry without
             // the field gets the standard path, so leaving it out loads the same asset as naming
             // it.
             const std::string asset = layout.value("_remoteVariableInfoSO", RemoteVariableInfoSO::kResourcePath);
             // Any other path is refused with an error and leaves the asset unset. Null resources
             // leave it unset too, but without a message.
             if (r && asset == RemoteVariableInfoSO::kResourcePath) control->_remoteVariableInfoSO = RemoteVariableInfoSO::Load(*r);
             else if (r) engine::Log::Error("Services: RemoteConfigControl reads only " + std::string(RemoteVariableInfoSO::kResourcePath));
         }},
        {"AnalyticsManager",
         [](engine::Node& n, const nlohmann::json&, sdk::Sdk& s, engine::Resources*) {
             auto* manager = n.AddComponent<AnalyticsManager>();
             manager->analytics = &s.analytics();
             manager->stream = &s.stream();
         }},
        {"AppsFlyerManager",
         [](engine::Node& n, const nlohmann::json& layout, sdk::Sdk& s, engine::Resources*) {
             // The appID comes from the entry, while devKey keeps its initial value when the
             // environment variable is not set.
             auto* manager = n.AddComponent<AppsFlyerManager>();
             manager->appsFlyer = &s.appsFlyer();
             manager->appID = layout.value("appID", "");
             // The developer key is a credential: a setting of the machine, never part of the content.
             if (const char* key = std::getenv("MOSAIC_APPSFLYER_DEV_KEY")) manager->devKey = key;
         }},
        {"FacebookManager",
         [](engine::Node& n, const nlohmann::json&, sdk::Sdk& s, engine::Resources*) {
             n.AddComponent<FacebookManager>()->facebook = &s.facebook();
         }},
        // The ad components find the run's ad services through their world at each use.
        {"AdsManager", [](engine::Node& n, const nlohmann::json&, sdk::Sdk&, engine::Resources*) { AdsBuilder::AddFacade(n); }},
        {"AdmobManager", [](engine::Node& n, const nlohmann::json&, sdk::Sdk&, engine::Resources*) { AdsBuilder::AddAdmob(n); }},
        {"AdmobAOAManager", [](engine::Node& n, const nlohmann::json&, sdk::Sdk&, engine::Resources*) { AdsBuilder::AddAppOpen(n); }},
        // A node of its own: a second copy of a single-instance component destroys its whole object.
        {"AdsBreak", [](engine::Node& n, const nlohmann::json&, sdk::Sdk&, engine::Resources*) { n.CreateChild("AdsBreak")->AddComponent<AdsBreak>(); }},
    };
    return adders;
}

}  // namespace

// Has to contain a "components" array, because Build falls back to this list by calling itself;
// without the array that fallback would repeat without end. The order here is the order in which
// the components are added.
nlohmann::json ServicesTemplate::BuiltIn() {
    return {{"components",
             {{{"type", "FirebaseManager"}},
              {{"type", "RemoteConfigControl"}, {"_remoteVariableInfoSO", RemoteVariableInfoSO::kResourcePath}},
              {{"type", "AnalyticsManager"}},
              {{"type", "AppsFlyerManager"}, {"appID", ""}},
              {{"type", "FacebookManager"}},
              {{"type", "AdsManager"}},
              {{"type", "AdmobManager"}},
              {{"type", "AdmobAOAManager"}},
              {{"type", "AdsBreak"}}}}};
}

// The resources pointer may be null: of the functions in the table only the one for
// RemoteConfigControl uses it, and it checks first.
void ServicesTemplate::Build(engine::Node& node, const nlohmann::json& layout, sdk::Sdk& sdk,
                             engine::Resources* resources) {
    const nlohmann::json* list = layout.is_object() && layout.contains("components") ? &layout["components"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Error("Services: expected a \"components\" list; the built-in one is used");
        Build(node, BuiltIn(), sdk, resources);
        return;
    }
    // Nothing here remembers what was already added, so a type listed twice has its function run
    // twice.
    for (const nlohmann::json& entry : *list) {
        const std::string type = entry.is_object() ? entry.value("type", "") : "";
        auto adder = Adders().find(type);
        // An unknown type costs only its own entry; the ones after it are still added.
        if (adder == Adders().end()) {
            engine::Log::Error("Services: no service component is called \"" + type + "\"");
            continue;
        }
        adder->second(node, entry, sdk, resources);
    }
}

}  // namespace game
