// How far apart two colours look: CIEDE2000 on CIELAB, for normal vision and for protan and deutan viewers
// (simulated with the Machado-Oliveira-Fernandes 2009 matrices at full severity). The content checks use it
// to keep the palette's colours apart and the .vox importer to find the nearest palette colour.
#pragma once
#include <glm/glm.hpp>

namespace game {

enum class Vision { Normal, Protan, Deutan };

class ColourDistance {
  public:
    // Two palette colours closer than this are too alike for anyone.
    static constexpr float kMinPaletteDistance = 9.0f;
    // Two colours of one model closer than this for a protan or deutan viewer.
    static constexpr float kMinModelDistance = 4.0f;
    // How far every look of an uncoloured piece stays from every palette colour, for every viewer: an empty
    // slot must never pass for a coloured one.
    static constexpr float kMinUncolouredDistance = 15.0f;

    static glm::vec3 ToLab(glm::vec3 srgb);  // sRGB in 0..1 -> L*a*b* (D65)
    static float DeltaE2000(glm::vec3 lab1, glm::vec3 lab2);
    static glm::vec3 Simulate(glm::vec3 srgb, Vision vision);  // what a viewer with `vision` sees
    static float Between(glm::vec3 srgb1, glm::vec3 srgb2, Vision vision = Vision::Normal);
};

}  // namespace game
