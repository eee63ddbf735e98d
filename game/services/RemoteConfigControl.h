// The remote variables for the rest of the game. At creation every variable takes its stored value
// ("RemoteVariable_" + name), else its authored default. When the platform is ready it hands the defaults to
// the remote-config service and fetches once; a successful fetch gives every variable the service's value of
// its name (a name the server lacks falls back to the authored default) and stores it for the next run. A
// value that does not read as the variable's type leaves it as it was, with an error logged.
// Every read answers the current value, so a change made by a fetch is seen by the next read.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/EnumRemoteVarible.h"
#include "game/services/EnumVariable.h"
#include "game/services/RemoteVariableInfo.h"
#include "game/services/RemoteVariableInfoSO.h"

namespace sdk {
class FirebaseRemoteConfig;
enum class FetchTaskEnd;
}  // namespace sdk

namespace game {

class RemoteConfigControl : public engine::Component {
public:
    static RemoteConfigControl* Instance();
    static engine::Event& OnFetchDone();   // after every fetch attempt has been handled

    // Set by the services template; when unset at creation the asset is loaded from the content.
    std::shared_ptr<const RemoteVariableInfoSO> _remoteVariableInfoSO;
    sdk::FirebaseRemoteConfig* remoteConfig = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();   // on the platform's ready answer: defaults, then a fetch

    // The current value, boxed by the variable's type; null (error logged) when the asset does not declare it.
    std::optional<RemoteValue> GetValue(EnumRemoteVarible typeRemoteVarible) const;
    // Typed reads: the value when the variable is declared with that type; otherwise an error is logged and
    // false, 0 or "" is answered.
    bool GetBool(EnumRemoteVarible type) const;
    int64_t GetLong(EnumRemoteVarible type) const;
    double GetDouble(EnumRemoteVarible type) const;
    std::string GetString(EnumRemoteVarible type) const;

    // As if a fetch of this run had delivered `value` for the variable `name` (automation); false with
    // `error` set when there is no such variable or the value does not fit its type.
    bool ApplyFetchedValue(const std::string& name, const std::string& value, std::string& error);

    // Every variable, in the asset's order.
    std::vector<const RemoteVariableInfo*> Variables() const;
    int fetchesHandled() const { return fetchesHandled_; }

private:
    void FetchComplete(sdk::FetchTaskEnd end);
    const RemoteVariableInfo* Find(EnumRemoteVarible type) const;
    template <class T>
    T Typed(EnumRemoteVarible type, EnumVariable expected) const;

    std::map<std::string, RemoteVariableInfo> _remoteVariables;
    std::vector<std::string> order_;
    uint64_t initSubscription_ = 0;
    int fetchesHandled_ = 0;
};

}  // namespace game
