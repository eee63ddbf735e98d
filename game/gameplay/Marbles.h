// One marble (a ball or brick slot) of a model part: its colour key into the palette, its place in the part's
// colouring order, and whether it is coloured or has a ball on its way to it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Marbles : public engine::Component {
  public:
    static constexpr const char* kTag = "Marbles";
    static constexpr int kLayer = 3;

    engine::Ref<engine::MeshRenderer> _renderer;
    int Number = -1;           // colour key; -1 until prepared
    int Id = 0;                // position in the part's MarblesList
    bool isFillColor = false;  // coloured, or claimed by a ball in flight

    // Without a material: the palette colour of Number (with isUI: made transparent, queue 3004).
    // With one: that material. Either way the marble counts as coloured.
    void ChangeColor(bool isUI, engine::MaterialRef material = nullptr);
    void ChangeColorWhiteDefault();  // the neutral look of the first part, unless coloured
    void ChangeColorMask();          // the neutral look of a later part, unless coloured
    void ResetMark();                // back to the base look, uncoloured
    void UnOnClick() { isFillColor = true; }
    void SetUp(int index) { Id = index; }

  private:
    void SetMaterial(const engine::MaterialRef& material);
};

}  // namespace game
