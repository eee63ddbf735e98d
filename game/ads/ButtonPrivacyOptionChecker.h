// Shows the privacy-options button only where the consent service requires one, and follows every change.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ButtonPrivacyOption;

class ButtonPrivacyOptionChecker : public engine::Component {
  public:
    engine::Ref<ButtonPrivacyOption> _buttonPrivacyOption;
    std::function<void()> _onButtonStatusOn;
    std::function<void()> _onButtonStatusOff;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStatus();

  private:
    uint64_t subscription_ = 0;
};

}  // namespace game
