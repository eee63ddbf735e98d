// A UI drawing surface on the 1080x1920 reference canvas, scaled to the window (CanvasSpace). Root canvases
// draw in ascending sort order over the 3D view; a nested canvas with `overrideSorting` draws as if it were a
// root of its own sort order (a popup above its screen). A disabled canvas draws nothing and takes no pointer.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    Tracked<int> sortOrder = 0;
    Tracked<bool> overrideSorting = false;

    static glm::vec2 ReferenceSize();

    void Awake() override;             // gives the node a RectTransform that covers the canvas
    void OnEnable() override;
    void OnDisable() override;
    bool isRootCanvas() const;         // no canvas above it
    Canvas* rootCanvas() const;        // the outermost canvas above it, itself for a root
    int effectiveSortOrder() const;    // its own when it is a root or overrides, else its root's
    // The canvas in canvas units: the window's size through CanvasSpace (the reference size headless).
    glm::vec2 canvasSize() const;
    float scaleFactor() const;         // window pixels per canvas unit
    RectTransform& rectTransform();
};

}  // namespace engine
