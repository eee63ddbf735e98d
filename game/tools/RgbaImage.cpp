// stb decodes and encodes the PNGs (the engine links it already); the rest is plain arithmetic on the bytes.
#include "game/tools/RgbaImage.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace game {

// Holds pixels as one row-major byte array, four bytes to a pixel, and builds the picture
// operations on it. At and Set carry the bounds rule for the rest: reading outside gives
// transparent black and writing outside does nothing, so Crop and Over can work with rectangles
// that hang over an edge. Negative sizes become 0, which makes an empty picture. Crop and Resized
// return new pictures, while KeyOut, Over, Fill and Quantize change this one.
RgbaImage::RgbaImage(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Widened before multiplying, so a large picture does not overflow int.
    pixels_.resize(std::size_t(width_) * std::size_t(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        for (int c = 0; c < 4; ++c) pixels_[i + std::size_t(c)] = fill[c];
}

glm::u8vec4 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    const std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int y, glm::u8vec4 rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    for (int c = 0; c < 4; ++c) p[c] = rgba[c];
}

std::optional<RgbaImage> RgbaImage::Load(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand every format to RGBA, so the data holds exactly w * h
    // * 4 bytes, the size the copy below relies on.
    std::uint8_t* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read the picture " + file.string();
        return std::nullopt;
    }
    RgbaImage image(w, h);
    std::copy_n(data, image.pixels_.size(), image.pixels_.begin());
    stbi_image_free(data);
    return image;
}

bool RgbaImage::Save(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    // A failure to make the folders is not reported here; it shows up as the failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // This is a global of stb, so it also holds for later PNG writes elsewhere in the process.
    stbi_write_png_compression_level = 9;
    if (empty() || !stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

void RgbaImage::KeyOut(glm::u8vec3 key) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        if (pixels_[i] == key.r && pixels_[i + 1] == key.g && pixels_[i + 2] == key.b) pixels_[i + 3] = 0;
}

std::optional<glm::ivec4> RgbaImage::OpaqueBounds() const {
    // The box starts inside out, so the first visible pixel sets all four sides; x1 stays -1 when
    // there is none.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y).a) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    // Both ends are inclusive, hence the + 1: columns 2 to 4 are 3 wide.
    return glm::ivec4(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

RgbaImage RgbaImage::Crop(glm::ivec4 rect) const {
    RgbaImage out(rect.z, rect.w);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) out.Set(x, y, At(rect.x + x, rect.y + y));
    return out;
}

RgbaImage RgbaImage::Resized(int width, int height) const {
    RgbaImage out(width, height);
    if (empty() || out.empty()) return out;
    // Source pixels per target pixel. From 10 wide to 4, sx is 2.5, and target pixel 1 covers 2.5
    // to 5.0: half of source pixel 2 and all of 3 and 4.
    const double sx = double(width_) / width, sy = double(height_) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The source area under this target pixel, each source pixel weighted by how much of it lies
            // inside and by its alpha.
            const double fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
            double colour[3] = {0, 0, 0}, alpha = 0, area = 0;
            // The test against height_ stops a rounding error in fy1 from adding a row past the
            // last one, which would count as transparent area.
            for (int j = int(fy0); j < int(std::ceil(fy1)) && j < height_; ++j) {
                const double wy = std::min(fy1, j + 1.0) - std::max(fy0, double(j));
                for (int i = int(fx0); i < int(std::ceil(fx1)) && i < width_; ++i) {
                    const double w = wy * (std::min(fx1, i + 1.0) - std::max(fx0, double(i)));
                    const glm::u8vec4 p = At(i, j);
                    const double a = w * p.a / 255.0;
                    for (int c = 0; c < 3; ++c) colour[c] += a * p[c];
                    alpha += a;
                    area += w;
                }
            }
            glm::u8vec4 result(0);
            // Colour is divided by the summed alpha and alpha by the area. An opaque red pixel and
            // a transparent one shrunk into one give full red 255 at alpha 128, not a darkened
            // red.
            if (alpha > 0) {
                for (int c = 0; c < 3; ++c)
                    result[c] = std::uint8_t(std::lround(std::clamp(colour[c] / alpha, 0.0, 255.0)));
                result.a = std::uint8_t(std::lround(std::clamp(255.0 * alpha / area, 0.0, 255.0)));
            }
            out.Set(x, y, result);
        }
    return out;
}

void RgbaImage::Over(const RgbaImage& other, int ox, int oy) {
    for (int y = 0; y < other.height_; ++y)
        for (int x = 0; x < other.width_; ++x) {
            const glm::u8vec4 src = other.At(x, y);
            if (!src.a) continue;
            const glm::u8vec4 dst = At(ox + x, oy + y);
            // The usual "over" blend for straight alpha: what lies below shows only through the
            // part the source leaves open, and the colour is divided by the joint alpha again.
            const double a = src.a / 255.0, b = dst.a / 255.0 * (1 - a), outA = a + b;
            glm::u8vec4 result(0);
            for (int c = 0; c < 3; ++c)
                result[c] = std::uint8_t(std::lround((src[c] * a + dst[c] * b) / std::max(outA, 1e-9)));
            result.a = std::uint8_t(std::lround(outA * 255.0));
            Set(ox + x, oy + y, result);
        }
}

void RgbaImage::Fill(glm::ivec4 rect, glm::u8vec4 rgba) {
    // Blends as Over does: a half-transparent colour tints what is there, and one with alpha 0
    // changes nothing.
    Over(RgbaImage(rect.z, rect.w, rgba), rect.x, rect.y);
}

void RgbaImage::Quantize(int step) {
    if (step <= 1) return;
    // Rounds to the nearest multiple and leaves alpha alone. With step 4, 125 becomes 124 and 126
    // becomes 128; 254 would become 256 and is held at 255.
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        if (i % 4 != 3) pixels_[i] = std::uint8_t(std::min(255, (pixels_[i] + step / 2) / step * step));
}

}  // namespace game
