// The consent service: it updates what it knows of the player's consent for the region the device is in,
// says whether ads may be requested, shows the consent form where one is required and the privacy-options
// form later, and keeps the player's choice between runs. In the "eea" region a first run needs the form;
// in "other" none is needed. Scripts can make the next update fail or never answer.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace sdk {

class AdNetwork;

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
enum class ConsentRegion { Eea, Other };

std::string_view NameOf(ConsentStatus status);
std::string_view NameOf(PrivacyOptionsRequirementStatus status);
std::string_view NameOf(ConsentRegion region);
std::optional<ConsentRegion> ParseConsentRegion(std::string_view name);

struct ConsentDebugSettings {
    bool debugGeography = false;  // off: the region is the device's own
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debug;
};

class ConsentInformation {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;
    static constexpr double kAnswerSeconds = 0.4;
    // The purposes the "manage options" page lists, in order.
    static const std::vector<std::string>& Purposes();

    explicit ConsentInformation(AdNetwork& network, ConsentRegion region = ConsentRegion::Other);

    // Steering (command line and scripts).
    void SetRegion(ConsentRegion region) { region_ = region; }
    ConsentRegion region() const { return region_; }
    void FailNextUpdate() { failNext_ = true; }
    void SetSilent(bool silent) { silent_ = silent; }

    void Update(const ConsentRequestParameters& parameters, Completion onComplete);
    bool CanRequestAds() const;
    ConsentStatus consentStatus() const;
    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const { return privacy_; }
    void LoadAndShowConsentFormIfRequired(Completion onDismissed);
    void ShowPrivacyOptionsForm(Completion onDismissed);
    void Reset();

    bool formOpen() const { return formOpen_; }
    int purposes() const;  // the stored purpose choices, one bit each
    int updates() const { return updates_; }
    nlohmann::json Dump() const;

private:
    void StoreChoice(ConsentStatus status, int purposes);
    void OpenForm(bool privacyOptions, Completion onDismissed);
    void CloseForm(int purposes);
    void BuildForm();
    void ShowPage(bool manage);
    void RefreshPurposeButtons();

    AdNetwork& network_;
    ConsentRegion region_;
    bool failNext_ = false;
    bool silent_ = false;
    bool informationKnown_ = false;  // an update of this run has answered
    PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::Unknown;
    bool formOpen_ = false;
    int pendingPurposes_ = 0;
    int updates_ = 0;
    Completion onDismissed_;
    engine::Ref<engine::Node> form_;
    engine::Ref<engine::Node> mainPage_;
    engine::Ref<engine::Node> managePage_;
    std::vector<engine::Ref<engine::Node>> purposeSwitches_;
};

}  // namespace sdk
