// Draws its node's mesh with a shared material, at the node's world transform, while active and enabled.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/LiveList.h"

namespace engine {

class MeshRenderer : public Component {
public:
    Tracked<MeshRef> mesh;                 // the mesh filter's mesh
    Tracked<MaterialRef> sharedMaterial;   // shared: changing it changes every renderer that holds it
    Tracked<bool> visible = true;          // the renderer's own switch, independent of the node's activity
    // Looks on top of the material and the transform, for short visual beats: the node, its colliders and
    // its children keep their own scale and nothing else reads these.
    Tracked<float> drawScale = 1.0f;       // the drawn size as a share of the node's (a landing's pop)
    Tracked<float> glow = 0.0f;            // 0..1 towards a warm white (a finished part's glow)

    void OnEnable() override { LiveList<MeshRenderer>::Add(this); }
    void OnDisable() override { LiveList<MeshRenderer>::Remove(this); }
};

}  // namespace engine
