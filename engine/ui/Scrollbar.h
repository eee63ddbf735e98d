// A slim bar beside a scrolling view showing how much of its content is in sight (the thumb's length) and
// where (the thumb's place along the track). The view sets both; the bar only draws them.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Scrollbar : public Component {
public:
    enum class Direction { BottomToTop, LeftToRight };

    Direction direction = Direction::BottomToTop;
    RectTransform* handleRect = nullptr;           // the thumb, anchored along the track

    float size() const { return size_; }           // the visible fraction of the content, 0..1
    float value() const { return value_; }         // 0 bottom / left, 1 top / right
    void SetSize(float size);
    void SetValue(float value);
    void Start() override { UpdateVisuals(); }

private:
    void UpdateVisuals();

    float size_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
