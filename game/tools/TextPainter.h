// Writes short lines of text onto an RgbaImage with a TrueType font (the game's rounded UI font by
// default): the names and numbers of the contact sheet.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "game/tools/RgbaImage.h"

namespace game {

class TextPainter {
  public:
    // Null (and `error` set) when the font cannot be read.
    static std::unique_ptr<TextPainter> Open(const std::filesystem::path& font, std::string& error);
    ~TextPainter();

    float Width(const std::string& text, float pixels) const;  // how wide `text` is at `pixels` high
    // `text` centred on x = cx with its baseline at y, in `colour`; shrunk to fit `maxWidth` when given.
    void Centred(RgbaImage& image, const std::string& text, float cx, float baseline, float pixels,
                 glm::u8vec4 colour, float maxWidth = 0.0f) const;

  private:
    TextPainter() = default;
    struct Font;
    std::unique_ptr<Font> font_;
};

}  // namespace game
