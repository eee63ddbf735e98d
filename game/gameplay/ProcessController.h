// A progress bar of four quarter segments and a percentage label: the in-game bar and every selection tile.
// Progress is counted in finished parts; each quarter crossed becomes the bar's milestone.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class ProcessController : public engine::Component {
public:
    static constexpr int kSegments = 4;
    static constexpr float kQuarter = 0.25f;

    engine::Ref<engine::Label> txtProcess;              // the percentage label
    std::vector<engine::Ref<engine::Image>> listProcess;  // segment i stands for [i/4, (i+1)/4)
    float FillAmount = 0.0f;                            // the progress fraction, in [0, 1] once clamped
    int number = 0;                                     // last milestone: 0 none, 1 = 25 %, 2 = 50 %, 3 = 75 %+
    float processFake = 0.0f;                           // the fraction of the last milestone announced

    // Back to empty: fraction and milestone 0, label "0%", every segment hidden.
    void ResetUI();
    // Adds `value` to the fraction (clamped at 1) and moves the milestone; returns the milestone held before.
    virtual int UpdateProcess(float value);
    // Label := the whole percent of the fraction; segments 0..number-1 shown (or hidden) and filled from it.
    void ShowCompleteProgress(int number, bool state);

    // The label text for a whole percentage, "37%".
    static std::string PercentText(int percent);
};

}  // namespace game
