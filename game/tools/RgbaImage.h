// A picture in memory, 8-bit RGBA with straight alpha, rows from the top: what the picture tools read,
// crop, shrink, lay over each other and write as PNG.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

class RgbaImage {
  public:
    RgbaImage() = default;
    RgbaImage(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 rgba);

    // Null (and `error` set) when the file is missing or no PNG.
    static std::optional<RgbaImage> Load(const std::filesystem::path& file, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;

    // Every pixel of exactly `key` becomes fully transparent; the rest stays as it is.
    void KeyOut(glm::u8vec3 key);
    // The smallest rectangle holding every pixel that is not fully transparent: (x, y, width, height);
    // nothing when all are.
    std::optional<glm::ivec4> OpaqueBounds() const;
    // The part of the picture in `rect` (x, y, width, height); what lies outside the picture is transparent.
    RgbaImage Crop(glm::ivec4 rect) const;
    // Shrunk (or grown) to width x height by averaging the source pixels under each target pixel, weighted
    // by their alpha, so transparent pixels lend no colour to an edge.
    RgbaImage Resized(int width, int height) const;
    // `other` laid over this picture with its top-left corner at (x, y).
    void Over(const RgbaImage& other, int x, int y);
    // A rectangle of one colour laid over the picture.
    void Fill(glm::ivec4 rect, glm::u8vec4 rgba);
    // Every colour channel rounded to a multiple of `step`: a rendered picture's shading noise costs most of
    // its file, and steps of 4 do not show.
    void Quantize(int step);

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace game
