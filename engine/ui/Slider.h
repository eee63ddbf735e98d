// A value between a minimum and a maximum, set by pressing or dragging along the slider's rect, shown by a
// fill rect and a handle. Reports every change of value (the field-of-view slider reads each one).
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/core/Event.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ValueEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;             // stretched from the start to the value
    RectTransform* handleRect = nullptr;           // centred on the value

    Slider() { pressScale = 1.0f; }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);           // keeps the value inside (reporting a change if it moves)
    float value() const { return value_; }
    void SetValue(float value);                    // clamped (and rounded when whole); reports a change
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void Start() override;

protected:
    void OnPressed(PointerEvent& e) override;

private:
    float Clamped(float v) const;
    void SetFromPointer(const PointerEvent& e);
    void UpdateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
