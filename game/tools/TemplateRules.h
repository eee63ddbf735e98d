// The authoring rules of a prepared model template beyond what loading it checks: what the gameplay, the
// bucket row and the portrait view need from every model of the catalogue.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/ModelTemplate.h"

namespace game {

class TemplateRules {
  public:
    static constexpr int kMinParts = 3, kMaxParts = 15;
    static constexpr std::size_t kMinMarbles = 80, kMaxMarbles = 2500;
    static constexpr int kMaxColours = 24;
    static constexpr float kMaxWidth = 26.0f;  // across the portrait view and in depth, in marbles
    static constexpr float kMaxHeight = 36.0f;

    struct Extent {
        glm::vec3 size{0.0f};  // in marbles (unscaled), as the camera sees the model (world axes)
    };

    // Every rule `model` breaks, one message each. `palette` is the sRGB colour of each key; `landscape`
    // allows a model wider than it is tall (a flag keeps its proportions).
    static std::vector<std::string> Check(const ModelTemplate& model, const std::vector<glm::vec3>& palette,
                                          bool landscape);
    // The cells the model takes once its root and parts are turned as authored; its scale is left out.
    static Extent Measure(const ModelTemplate& model);
};

}  // namespace game
