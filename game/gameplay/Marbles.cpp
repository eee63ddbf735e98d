// Looks come from the palette of DataAsset; a world without one (a bare test) leaves the renderer as it is.
#include "game/gameplay/Marbles.h"

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "game/data/DataAsset.h"

namespace game {

void Marbles::SetMaterial(const engine::MaterialRef& material) {
    if (engine::MeshRenderer* renderer = _renderer.get()) renderer->sharedMaterial = material;
}

void Marbles::ChangeColor(bool isUI, engine::MaterialRef material) {
    if (!material) {
        if (DataAsset* asset = DataAsset::I()) {
            engine::MaterialRef palette = asset->Palette(Number);
            if (isUI && palette) {
                // A see-through copy: changing the shared palette entry would change every marble of that
                // colour.
                auto see = std::make_shared<engine::Material>(*palette);
                see->SetFloat("_Surface", 1.0f);
                see->SetRenderQueue(3004);
                palette = see;
            }
            SetMaterial(palette);
        }
    } else {
        SetMaterial(material);
    }
    isFillColor = true;
}

void Marbles::ChangeColorWhiteDefault() {
    if (isFillColor) return;
    if (DataAsset* asset = DataAsset::I()) SetMaterial(asset->MaterialWhiteDefault);
}

void Marbles::ChangeColorMask() {
    if (isFillColor) return;
    if (DataAsset* asset = DataAsset::I()) SetMaterial(asset->MaterialBlackDefault);
}

void Marbles::ResetMark() {
    if (DataAsset* asset = DataAsset::I()) SetMaterial(asset->Palette(0));
    isFillColor = false;
}

}  // namespace game
