// The one rule that maps window pixels to canvas units: the 1080x1920 reference canvas is scaled to the window,
// matching width and height half and half (a log blend), so a taller or wider window shows a little more canvas.
// Canvas units have their origin at the bottom-left corner and y pointing up.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct CanvasSpace {
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    glm::vec2 pixels{1080.0f, 1920.0f};   // the window's drawable size
    float match = 0.5f;                   // 0: match the width, 1: match the height

    float scale() const;                                  // pixels per canvas unit
    glm::vec2 size() const { return pixels / scale(); }   // the canvas in canvas units
    // Window pixels (top-left origin, y down, as SDL reports them) to canvas units, and back.
    glm::vec2 FromWindow(glm::vec2 windowPixel) const;
    glm::vec2 ToWindow(glm::vec2 canvasPoint) const;
    // Top-left based canvas coordinates (what a screenshot shows, what scripts use) to canvas units.
    glm::vec2 FromTopLeft(glm::vec2 topLeft) const { return {topLeft.x, size().y - topLeft.y}; }
};

}  // namespace engine
