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

    void OnEnable() override { LiveList<MeshRenderer>::Add(this); }
    void OnDisable() override { LiveList<MeshRenderer>::Remove(this); }
};

}  // namespace engine
