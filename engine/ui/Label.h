// A text in a rect: font face, size, colour, alignment, word wrap, and an outline or a drop shadow drawn from
// the same glyphs. The icon face draws Material Design icons by code point (see Icons.h).
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Tracked.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    Tracked<std::string> text;
    Tracked<FontFace> face = FontFace::Bold;
    Tracked<float> fontSize = 48.0f;          // canvas units, the height of a line's em box
    Tracked<TextAlign> alignment = TextAlign::MiddleCenter;
    Tracked<bool> wrap = true;
    Tracked<float> lineSpacing = 1.0f;
    // The text shrinks (never grows) to fit its rect when set, down to `minFontSize`.
    Tracked<bool> bestFit = false;
    Tracked<float> minFontSize = 16.0f;
    Tracked<glm::vec4> outlineColor{glm::vec4(0.0f)};
    Tracked<float> outlineWidth = 0.0f;       // canvas units; 0: no outline
    Tracked<glm::vec4> shadowColor{glm::vec4(0.0f)};
    Tracked<glm::vec2> shadowOffset{glm::vec2(0.0f, -4.0f)};   // shadow drawn when its alpha is above 0

    void SetText(std::string value) { text = std::move(value); }
    // The size the text needs at its font size; wrapped at the rect's width when wrapping.
    glm::vec2 preferredSize() const;
    float fittedFontSize() const;            // the size it draws at (best fit applied)

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    // The last layout and what it was made from: a label that did not change is not laid out again.
    struct Cache {
        std::string text;
        FontFace face;
        float fontSize, lineSpacing, minFontSize;
        TextAlign alignment;
        bool wrap, bestFit;
        Rect box;
        uint64_t atlasVersion;
        float fitted;
        TextLayout layout;
    };
    const Cache* Layout() const;
    mutable std::unique_ptr<Cache> cache_;
};

}  // namespace engine
