// Hand-built .vox files for the importer tests: chunks written byte by byte, so a test can make any of their
// sizes lie.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vox_test {

using Bytes = std::vector<std::uint8_t>;

// Shifts the value out lowest byte first, so the result does not depend on the host's byte order:
// 150 becomes 96 00 00 00 in hex.
inline void U32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
// Writes the bare characters, with neither length nor terminator. A chunk id therefore has to be
// four characters long, or the size fields after it shift.
inline void Id(Bytes& out, const std::string& id) {
    out.insert(out.end(), id.begin(), id.end());
}
// A chunk with its two sizes as they should be.
inline Bytes Chunk(const std::string& id, const Bytes& content, const Bytes& children = {}) {
    Bytes out;
    Id(out, id);
    // Both sizes leave out the 12-byte header itself, and the content size comes before the
    // children size.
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
    // 256 entries of four bytes. Entries that are not given keep 0x80 in their alpha byte too.
    Bytes c(1024, 0x80);
    for (const auto& [index, rgb] : colours) {
        // Index 1 lands at byte 0 and index 2 at byte 4. Index 0 would wrap far outside the chunk,
        // so callers must pass 1 to 256.
        const std::size_t at = std::size_t(index - 1) * 4;
        c[at] = std::uint8_t(rgb >> 16);
        c[at + 1] = std::uint8_t(rgb >> 8);
        c[at + 2] = std::uint8_t(rgb);
        c[at + 3] = 0xFF;
    }
    return Chunk("RGBA", c);
}
// The magic and version take 8 bytes and MAIN's header 12, so the first given chunk starts at byte
// 20. MAIN has no content of its own; the chunks are its children, in the order given.
inline Bytes File(const std::vector<Bytes>& chunks, const std::string& magic = "VOX ", std::uint32_t version = 150) {
    Bytes children;
    for (const Bytes& c : chunks) children.insert(children.end(), c.begin(), c.end());
    Bytes out;
    Id(out, magic);
    U32(out, version);
    const Bytes main = Chunk("MAIN", {}, children);
    out.insert(out.end(), main.begin(), main.end());
    return out;
}
// The scene graph's pieces: strings and dictionaries as the editor writes them, and its four node chunks.
inline void Str(Bytes& out, const std::string& s) {
    U32(out, std::uint32_t(s.size()));
    Id(out, s);
}
// Pairs keep their order and repeated keys are written as given, which a map would not allow.
inline void Dict(Bytes& out, const std::vector<std::pair<std::string, std::string>>& pairs) {
    U32(out, std::uint32_t(pairs.size()));
    for (const auto& [k, v] : pairs) Str(out, k), Str(out, v);
}
inline Bytes Trn(int id, int child, int layer, const std::vector<std::pair<std::string, std::string>>& frame,
                 bool hidden = false) {
    Bytes c;
    U32(c, std::uint32_t(id));
    Dict(c, hidden ? std::vector<std::pair<std::string, std::string>>{{"_hidden", "1"}}
                   : std::vector<std::pair<std::string, std::string>>{});
    U32(c, std::uint32_t(child));
    U32(c, 0xFFFFFFFFu);
    // A layer of -1 is written as FF FF FF FF.
    U32(c, std::uint32_t(layer));
    // One frame, whose dictionary follows directly.
    U32(c, 1);
    Dict(c, frame);
    return Chunk("nTRN", c);
}
inline Bytes Grp(int id, const std::vector<int>& children) {
    Bytes c;
    U32(c, std::uint32_t(id));
    Dict(c, {});
    U32(c, std::uint32_t(children.size()));
    for (int child : children) U32(c, std::uint32_t(child));
    return Chunk("nGRP", c);
}
inline Bytes Shp(int id, int model) {
    Bytes c;
    U32(c, std::uint32_t(id));
    Dict(c, {});
    U32(c, 1);
    U32(c, std::uint32_t(model));
    Dict(c, {});
    return Chunk("nSHP", c);
}
inline Bytes Layr(int id, bool hidden) {
    Bytes c;
    U32(c, std::uint32_t(id));
    // The key is written for a visible layer too, with "0"; Trn leaves it out instead.
    Dict(c, {{"_name", "layer"}, {"_hidden", hidden ? "1" : "0"}});
    U32(c, 0xFFFFFFFFu);
    return Chunk("LAYR", c);
}
inline Bytes Matl(int id, const std::string& type) {
    Bytes c;
    U32(c, std::uint32_t(id));
    Dict(c, {{"_type", type}, {"_rough", "0.1"}});
    return Chunk("MATL", c);
}

// Overwrites the 32-bit value at `offset`.
inline void Poke(Bytes& bytes, std::size_t offset, std::uint32_t v) {
    // Same byte order as U32, written in place, so the length and all later offsets stay. Nothing
    // checks the range: offset + 3 must lie inside the bytes.
    for (int i = 0; i < 4; ++i) bytes[offset + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

}  // namespace vox_test
