// Hand-built .vox files for the importer tests: chunks written byte by byte, so a test can make any of their
// sizes lie.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vox_test {

using Bytes = std::vector<std::uint8_t>;

inline void U32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
inline void Id(Bytes& out, const std::string& id) {
    out.insert(out.end(), id.begin(), id.end());
}
// A chunk with its two sizes as they should be.
inline Bytes Chunk(const std::string& id, const Bytes& content, const Bytes& children = {}) {
    Bytes out;
    Id(out, id);
    U32(out, std::uint32_t(content.size()));
    U32(out, std::uint32_t(children.size()));
    out.insert(out.end(), content.begin(), content.end());
    out.insert(out.end(), children.begin(), children.end());
    return out;
}
inline Bytes Size(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    Bytes c;
    U32(c, x);
    U32(c, y);
    U32(c, z);
    return Chunk("SIZE", c);
}
struct V {
    std::uint8_t x, y, z, colour;
};
inline Bytes Xyzi(const std::vector<V>& voxels) {
    Bytes c;
    U32(c, std::uint32_t(voxels.size()));
    for (const V& v : voxels) c.insert(c.end(), {v.x, v.y, v.z, v.colour});
    return Chunk("XYZI", c);
}
// A palette whose colour index i (entry i - 1 of the chunk) is given; the rest grey.
inline Bytes Rgba(const std::vector<std::pair<int, std::uint32_t>>& colours) {
    Bytes c(1024, 0x80);
    for (const auto& [index, rgb] : colours) {
        const std::size_t at = std::size_t(index - 1) * 4;
        c[at] = std::uint8_t(rgb >> 16);
        c[at + 1] = std::uint8_t(rgb >> 8);
        c[at + 2] = std::uint8_t(rgb);
        c[at + 3] = 0xFF;
    }
    return Chunk("RGBA", c);
}
inline Bytes File(const std::vector<Bytes>& chunks, const std::string& magic = "VOX ") {
    Bytes children;
    for (const Bytes& c : chunks) children.insert(children.end(), c.begin(), c.end());
    Bytes out;
    Id(out, magic);
    U32(out, 150);
    const Bytes main = Chunk("MAIN", {}, children);
    out.insert(out.end(), main.begin(), main.end());
    return out;
}
// Overwrites the 32-bit value at `offset`.
inline void Poke(Bytes& bytes, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

}  // namespace vox_test
