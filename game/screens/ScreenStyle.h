// The game screens' look: a soft pink backdrop, white rounded cards, a coral accent, a mint "go" colour and
// plum text in the rounded Comfortaa face, as the gallery shows it.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace game::style {

constexpr glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

inline constexpr glm::vec4 kBackdrop = Rgb(251, 207, 207);
inline constexpr glm::vec4 kBackdropTop = Rgb(255, 226, 222);
inline constexpr glm::vec4 kCard = Rgb(255, 255, 255);
inline constexpr glm::vec4 kCardShade = Rgb(240, 214, 222);
inline constexpr glm::vec4 kText = Rgb(92, 58, 88);
inline constexpr glm::vec4 kSoftText = Rgb(160, 128, 152);
inline constexpr glm::vec4 kAccent = Rgb(255, 107, 129);
inline constexpr glm::vec4 kAccentDark = Rgb(214, 72, 101);
inline constexpr glm::vec4 kGo = Rgb(72, 204, 140);
inline constexpr glm::vec4 kGoDark = Rgb(42, 160, 106);
inline constexpr glm::vec4 kSky = Rgb(92, 170, 255);
inline constexpr glm::vec4 kSkyDark = Rgb(60, 126, 214);
inline constexpr glm::vec4 kSun = Rgb(255, 196, 64);
inline constexpr glm::vec4 kSunDark = Rgb(222, 152, 30);
inline constexpr glm::vec4 kTrack = Rgb(246, 228, 234);
inline constexpr glm::vec4 kPlum = Rgb(150, 110, 230);
inline constexpr glm::vec4 kPlumDark = Rgb(112, 78, 190);
inline constexpr glm::vec4 kDim = Rgb(70, 30, 60, 0.55f);

// A cheerful colour that stays the same for a name: the swatch of a model whose pictures have not shipped.
glm::vec4 SwatchFor(std::string_view name);

}  // namespace game::style
