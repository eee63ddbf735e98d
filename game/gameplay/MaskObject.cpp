// Each masked object gets a material of its own in the later queue, so that renderers sharing the original
// material (the palette's, for instance) keep their order.
#include "game/gameplay/MaskObject.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void MaskObject::Start() {
    for (const engine::Ref<engine::Node>& ref : ObjMasked) {
        engine::Node* obj = ref.get();
        engine::MeshRenderer* renderer = obj ? obj->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->sharedMaterial) {
            engine::Log::Error("MaskObject: a masked object has no mesh renderer with a material");
            continue;
        }
        auto own = std::make_shared<engine::Material>(*renderer->sharedMaterial);
        own->SetRenderQueue(kMaskedRenderQueue);
        renderer->sharedMaterial = std::move(own);
    }
}

}  // namespace game
