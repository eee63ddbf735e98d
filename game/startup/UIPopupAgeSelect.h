// The first run's age gate: a birth year picked with previous/next, an agreement toggle, a privacy-policy
// link and a confirm button, over a medium-rectangle ad. Its buttons stay hidden for the first seconds, and it
// closes by itself after a countdown on the loading screen's top bar if the player does nothing.
//
// Timing: without any press the gate closes 20 s after it starts either way. With the ad showing, the buttons
// appear at 5 s and the countdown runs from 10 at 10 s; without it they appear at 10 s and it runs from 5 at
// 15 s. Every press stops the running wait and starts the cycle again from its beginning.
//
// The year is shown only: it is never saved, sent, checked or logged, and confirming does not depend on it.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
class Node;
class Toggle;
}  // namespace engine

namespace game {

class UIPopupAgeSelect : public engine::Component {
  public:
    static constexpr int kFirstYear = 2007;
    static constexpr int kLastYear = 2014;  // next stops here; previous has no limit
    static constexpr double kFirstWait = 5.0;
    static constexpr double kButtonsWait = 5.0;
    static constexpr int kCountWithAd = 10;
    static constexpr int kCountWithoutAd = 5;

    engine::Ref<engine::Label> _tmpCurrentYear;
    engine::Ref<engine::Label> _tmpNextYear;
    engine::Ref<engine::Label> _tmpPrevYear;
    engine::Ref<engine::Node> _btnContainer;
    engine::Ref<engine::Toggle> _toggleAgree;
    int _currentYear = kFirstYear;
    float _percentX = 0.5f;
    float _percentY = 0.0f;
    bool _isForceHideMrecOnDisable = true;
    bool _isShowMREC = false;
    glm::vec2 _mrecPosition{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Next_OnClick();
    void Prev_OnClick();
    void ToggleAgree_OnClick();
    void Confirm_OnClick();
    void Privacy_OnClick();
    void UpdateTextYear();
    void InteractWithUI();
    engine::Routine IE_FirstWait();
    engine::Routine IE_WaitToAutoClose(bool isInteractUI);

    int countdown() const { return countdown_; }  // the number on the top bar, 0 while none is shown
    int cycles() const { return cycles_; }        // countdown cycles started (each press starts one)

  private:
    int countdown_ = 0;
    int cycles_ = 0;
};

}  // namespace game
