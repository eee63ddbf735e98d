// Values change on the main thread only, when the fetch's answer is delivered in a frame; the traces are the
// ones an engineer reading the log of a device expects.
#include "game/services/RemoteConfigControl.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/services/FirebaseManager.h"
#include "sdk/firebase/FirebaseRemoteConfig.h"

namespace game {
namespace {
// Holds the remote variables by name, fills them from the asset and the save store, and replaces
// them with fetched values. Awake builds the table, so typed reads have an answer before any
// fetch. The platform's ready event leads to Init, which hands over the defaults and starts a
// fetch, and FetchComplete then writes and saves the new values and raises OnFetchDone. The list
// of names in order_ runs beside the table and keeps the asset's order; each name in it must have
// an entry, as the loops look them up with at().
engine::Ref<RemoteConfigControl> gRemoteConfigControl;
}

RemoteConfigControl* RemoteConfigControl::Instance() { return gRemoteConfigControl.get(); }

engine::Event& RemoteConfigControl::OnFetchDone() {
    static engine::Event event;
    return event;
}

void RemoteConfigControl::Awake() {
    gRemoteConfigControl = engine::Ref<RemoteConfigControl>(this);
    _remoteVariables.clear();
    order_.clear();
    // An asset set beforehand is kept; only when there is none is it loaded from the resources.
    if (!_remoteVariableInfoSO && world().hasResources())
        _remoteVariableInfoSO = RemoteVariableInfoSO::Load(world().resources());
    if (!_remoteVariableInfoSO) {
        engine::Log::Error("RemoteConfigControl: no remote-variable asset");
        return;
    }
    const engine::SaveStore* saves = world().hasSaves() ? &world().saves() : nullptr;
    // Each info is taken by copy, since LoadData works on it and it is then moved into the table;
    // the asset's own list is left as it was.
    for (RemoteVariableInfo info : _remoteVariableInfoSO->RemoteVariableInfos()) {
        info.LoadData(saves);
        const std::string name(NameOf(info.Type));
        // When the name is already there emplace inserts nothing and second is false. Skipping the
        // rest keeps the name out of order_, so it is not fetched, saved or listed twice.
        if (!_remoteVariables.emplace(name, std::move(info)).second) {
            engine::Log::Error("RemoteConfigControl: " + name + " is declared twice; the first is kept");
            continue;
        }
        order_.push_back(name);
    }
}

void RemoteConfigControl::OnEnable() {
    // The subscription and the fetch below both hold a checked reference, so an answer that
    // outlives the component is dropped.
    engine::Ref<RemoteConfigControl> self(this);
    initSubscription_ = FirebaseManager::OnInitDone().Subscribe([self] {
        if (RemoteConfigControl* control = self.get()) control->Init();
    });
}

void RemoteConfigControl::OnDisable() { FirebaseManager::OnInitDone().Unsubscribe(initSubscription_); }

void RemoteConfigControl::OnDestroy() {
    if (gRemoteConfigControl.get() == this) gRemoteConfigControl = engine::Ref<RemoteConfigControl>();
}

// Runs on each ready answer, so it may start more than one fetch in a run.
void RemoteConfigControl::Init() {
    std::map<std::string, std::string> defaults;
    for (const std::string& name : order_) defaults[name] = _remoteVariables.at(name).DefaultText();
    engine::Log::Trace("RemoteConfig configured and ready!");
    if (!remoteConfig) {
        engine::Log::Error("RemoteConfigControl: no remote-config service");
        // Raised although nothing was fetched, so that whoever waits for the fetch goes on with
        // the values loaded in Awake.
        OnFetchDone().Invoke();
        return;
    }
    // Handed over before the fetch, so the service knows a default for each declared name.
    remoteConfig->SetDefaultsAsync(std::move(defaults));
    engine::Log::Trace("Fetching data...");
    engine::Ref<RemoteConfigControl> self(this);
    remoteConfig->FetchAsync(0.0, [self](sdk::FetchTaskEnd end) {
        if (RemoteConfigControl* control = self.get()) control->FetchComplete(end);
    });
}

// The way the task ended only chooses the first trace; what happens to the values depends on the
// service's last fetch status. Only Success changes them, and the other outcomes leave the loaded
// ones in place.
void RemoteConfigControl::FetchComplete(sdk::FetchTaskEnd end) {
    ++fetchesHandled_;
    if (end == sdk::FetchTaskEnd::Canceled) engine::Log::Trace("Fetch canceled.");
    else if (end == sdk::FetchTaskEnd::Faulted) engine::Log::Trace("Fetch encountered an error.");
    else engine::Log::Trace("Fetch completed successfully!");

    const sdk::ConfigInfo& info = remoteConfig->Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            // Remote Config serves fetched values only once they are activated, so this comes
            // before the loop that reads them.
            remoteConfig->ActivateAsync();
            engine::Log::Trace("Remote data loaded and ready (last fetch time " + std::to_string(info.fetchTimeMs) +
                               ").");
            engine::SaveStore* saves = world().hasSaves() ? &world().saves() : nullptr;
            for (const std::string& name : order_) {
                RemoteVariableInfo& variable = _remoteVariables.at(name);
                variable.SetValue(remoteConfig->GetValue(name));
                // Each value is saved as soon as it is set, so the next run's Awake can load it
                // without waiting for a fetch.
                variable.SaveData(saves);
            }
            break;
        }
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                engine::Log::Trace("Fetch throttled until " + std::to_string(info.throttledEndTimeMs));
            else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error)
                engine::Log::Trace("Fetch failed for unknown reason");
            break;
        case sdk::LastFetchStatus::Pending: engine::Log::Trace("Latest Fetch call still pending."); break;
    }
    // Reached from each branch, failures included, and after the loop above, so listeners read the
    // new values when there are any.
    OnFetchDone().Invoke();
}

// Returns a pointer into the table, good until Awake clears it. An undeclared variable is logged
// at each lookup and gives null.
const RemoteVariableInfo* RemoteConfigControl::Find(EnumRemoteVarible type) const {
    auto it = _remoteVariables.find(std::string(NameOf(type)));
    if (it != _remoteVariables.end()) return &it->second;
    engine::Log::Error("remote variable " + std::string(NameOf(type)) + " is not declared in " +
                       RemoteVariableInfoSO::kResourcePath);
    return nullptr;
}

// An empty optional means undeclared, which the typed getters can't tell apart from a real false,
// 0 or empty text.
std::optional<RemoteValue> RemoteConfigControl::GetValue(EnumRemoteVarible typeRemoteVarible) const {
    const RemoteVariableInfo* info = Find(typeRemoteVarible);
    if (!info) return std::nullopt;
    return info->GetValue();
}

// Reads a variable as exactly the type it was declared with and converts nothing: GetLong on one
// declared DoubleValue logs the mismatch and returns 0. An undeclared variable gives the same zero
// value of T.
template <class T>
T RemoteConfigControl::Typed(EnumRemoteVarible type, EnumVariable expected) const {
    const RemoteVariableInfo* info = Find(type);
    if (!info) return T{};
    // Must come before std::get, which throws when the variant holds another type.
    if (info->TypeVariable != expected) {
        engine::Log::Error("remote variable " + info->Name + " is declared " +
                           std::string(NameOf(info->TypeVariable)) + " but read as " +
                           std::string(NameOf(expected)));
        return T{};
    }
    return std::get<T>(info->GetValue());
}

bool RemoteConfigControl::GetBool(EnumRemoteVarible type) const {
    return Typed<bool>(type, EnumVariable::BooleanValue);
}
int64_t RemoteConfigControl::GetLong(EnumRemoteVarible type) const {
    return Typed<int64_t>(type, EnumVariable::LongValue);
}
double RemoteConfigControl::GetDouble(EnumRemoteVarible type) const {
    return Typed<double>(type, EnumVariable::DoubleValue);
}
std::string RemoteConfigControl::GetString(EnumRemoteVarible type) const {
    return Typed<std::string>(type, EnumVariable::StringValue);
}

// Sets one variable from text, without a fetch, and saves it. On failure nothing is saved and
// error tells why, as in "'abc' is no LongValue for level_show_rate"; on success error is left
// untouched. OnFetchDone is not raised.
bool RemoteConfigControl::ApplyFetchedValue(const std::string& name, const std::string& value, std::string& error) {
    auto it = _remoteVariables.find(name);
    if (it == _remoteVariables.end()) {
        error = "no remote variable is named '" + name + "'";
        return false;
    }
    if (!it->second.SetValueText(value)) {
        error = "'" + value + "' is no " + std::string(NameOf(it->second.TypeVariable)) + " for " + name;
        return false;
    }
    it->second.SaveData(world().hasSaves() ? &world().saves() : nullptr);
    return true;
}

// The pointers lead into this component's own table, in the asset's order, and must not be kept
// past its next Awake or its end.
std::vector<const RemoteVariableInfo*> RemoteConfigControl::Variables() const {
    std::vector<const RemoteVariableInfo*> out;
    for (const std::string& name : order_) out.push_back(&_remoteVariables.at(name));
    return out;
}

}  // namespace game
