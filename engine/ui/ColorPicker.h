// A colour chooser: a hue bar and a saturation/value square. Pressing or dragging on either picks; every change
// is reported at once with the colour as RGBA. The picker builds its own two areas and their markers.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "engine/core/Event.h"

namespace engine {

class Node;
class RectTransform;

class ColorPicker : public Component, public PointerHandler {
public:
    ValueEvent<glm::vec4> onColorChanged;
    float barWidth = 90.0f;                        // canvas units, the hue bar to the right of the square
    float gap = 30.0f;

    float hue() const { return hue_; }             // 0..1
    float saturation() const { return saturation_; }
    float value() const { return value_; }
    glm::vec4 color() const;
    void SetHsv(float h, float s, float v);        // reports a change
    void SetColor(const glm::vec4& rgba);          // by its hue, saturation and value; reports a change

    RectTransform* squareRect() const { return square_; }
    RectTransform* barRect() const { return bar_; }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent&) override { target_ = Target::None; }
    void OnPointerUp(PointerEvent&) override { target_ = Target::None; }
    void Awake() override;
    void Update() override;

    static glm::vec3 HsvToRgb(float h, float s, float v);
    static glm::vec3 RgbToHsv(const glm::vec3& rgb);

private:
    enum class Target { None, Square, Bar };
    void Pick(const PointerEvent& e);
    void Build();
    void PlaceMarkers();

    float hue_ = 0.0f, saturation_ = 1.0f, value_ = 1.0f;
    Target target_ = Target::None;
    RectTransform* square_ = nullptr;
    RectTransform* bar_ = nullptr;
    RectTransform* squareMarker_ = nullptr;
    RectTransform* barMarker_ = nullptr;
};

}  // namespace engine
