// A picture or a shape in a rect. Without a sprite it is a rounded rectangle (corner radius 0: square) or,
// with a border, a rounded frame. With a sprite (a PNG by resource path under content/) it shows the picture,
// keeping its aspect when asked. Filled images show only a part: horizontal, vertical or radial by fill amount.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Tracked.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; vertical: Bottom/Top; radial: where the sweep starts.
enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2,
                        RadialLeft = 3 };

class Image : public Graphic {
public:
    Tracked<std::string> sprite;              // resource path ("Sprites/Flag_USA"); empty: a shape
    Tracked<ImageType> type = ImageType::Simple;
    Tracked<FillMethod> fillMethod = FillMethod::Horizontal;
    Tracked<int> fillOrigin = 0;              // a FillOrigin value
    Tracked<bool> fillClockwise = true;
    Tracked<bool> preserveAspect = false;
    Tracked<float> cornerRadius = 0.0f;       // canvas units; clamped to half the shorter side
    Tracked<float> border = 0.0f;             // > 0: only a frame this wide is drawn
    Tracked<float> softness = 1.5f;           // edge blur in canvas units (large values give a soft shadow)

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);        // clamped into [0, 1]; a NaN counts as 0

    // The sprite's size in pixels, read from the file's header (no decoding); zero when it has none.
    glm::vec2 spriteSize() const;
    // The rect actually covered, in local space, after preserve-aspect.
    struct Area {
        glm::vec2 min, size;
    };
    Area DrawArea() const;

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    float fillAmount_ = 1.0f;
    mutable std::string sizeOf_;
    mutable glm::vec2 spriteSize_{0.0f};
};

}  // namespace engine
