// Both commands act on the world's own sdk, the one the services object talks to.
#include "app/automation/ServiceCommands.h"

#include "app/automation/CommandRegistry.h"
#include "app/automation/StateDump.h"
#include "engine/core/World.h"
#include "game/services/RemoteConfigControl.h"
#include "sdk/Sdk.h"

namespace app {
namespace {

// Registers two commands and two dump sections for the outside services. Each command is a pair of
// functions: the first judges the words alone and returns an empty string to accept them, the
// second looks up the live object and acts on it. Objects are looked up anew on every run and
// every dump, so nothing here holds on to one. Where the object is absent a command fails, while a
// section still returns its usual shape with empty contents.
nlohmann::json ValueJson(const game::RemoteValue& value) {
    // The generic lambda is compiled for each alternative of the variant, so the JSON keeps the
    // held value's own type instead of turning it into text.
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

}  // namespace

void AddServiceCommands(CommandRegistry& registry) {
    registry.Add({"remote", "remote NAME VALUE",
                  [](const ScriptLine& line) {
                      // The count comes first because the next test reads args[0].
                      if (auto e = ExpectArgCount(line, 2, 2); !e.empty()) return e;
                      return game::EnumRemoteVaribleFromName(line.args[0])
                                 ? std::string()
                                 : "'" + line.args[0] + "' is no remote variable";
                  },
                  [](ScriptContext&, const ScriptLine& line) {
                      game::RemoteConfigControl* control = game::RemoteConfigControl::Instance();
                      if (!control) return CommandOutcome::Fail(1, "remote: there is no remote configuration");
                      std::string error;
                      // VALUE has not been looked at until now: it goes in as text, and a refusal
                      // becomes this command's failure with the reason from error.
                      if (!control->ApplyFetchedValue(line.args[0], line.args[1], error))
                          return CommandOutcome::Fail(1, "remote: " + error);
                      // No frame passes, so the next command runs within the same Step.
                      return CommandOutcome::Next();
                  }});
    registry.Add({"services", "services ready|unavailable|silent",
                  [](const ScriptLine& line) {
                      if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
                      const std::string& a = line.args[0];
                      return a == "ready" || a == "unavailable" || a == "silent"
                                 ? std::string()
                                 : "expected 'ready', 'unavailable' or 'silent'";
                  },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      sdk::Sdk* services = ctx.world.FindSystem<sdk::Sdk>();
                      if (!services) return CommandOutcome::Fail(1, "services: no outside services in this run");
                      const std::string& a = line.args[0];
                      // The check let only three words through, so whatever is neither of the
                      // first two is `silent`.
                      services->firebaseApp().SetReadiness(a == "ready"         ? sdk::FirebaseApp::Readiness::Ready
                                                           : a == "unavailable" ? sdk::FirebaseApp::Readiness::Unavailable
                                                                                : sdk::FirebaseApp::Readiness::Silent);
                      return CommandOutcome::Next();
                  }});
}

void AddServiceSections(StateDump& dump) {
    dump.Add("remote", [](engine::World&) {
        nlohmann::json out = nlohmann::json::array();
        if (game::RemoteConfigControl* control = game::RemoteConfigControl::Instance())
            for (const game::RemoteVariableInfo* v : control->Variables())
                out.push_back({{"name", v->Name},
                               {"type", game::NameOf(v->TypeVariable)},
                               {"value", ValueJson(v->GetValue())},
                               {"origin", game::NameOf(v->origin)}});
        return out;
    });
    dump.Add("analytics", [](engine::World& w) {
        nlohmann::ordered_json out;
        // The three keys are filled with empty values first, so readers find them even when the
        // world has no Sdk.
        out["events"] = nlohmann::ordered_json::array();
        out["userProperties"] = nlohmann::ordered_json::object();
        out["uploadQueue"] = 0;
        if (sdk::Sdk* services = w.FindSystem<sdk::Sdk>()) {
            for (const sdk::StreamEvent& e : services->stream().recent()) out["events"].push_back(e.ToJson());
            out["userProperties"] = services->analytics().userProperties();
            // A zero can mean an empty queue or no upload queue at all.
            out["uploadQueue"] = services->uploads() ? services->uploads()->length() : 0;
        }
        // Event texts may hold broken UTF-8, on which a default dump would throw; the replace
        // handler puts U+FFFD there instead. Parsing the text again gives the plain json type a
        // section returns, which sorts keys by name.
        return nlohmann::json::parse(out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    });
}

}  // namespace app
