// Reading MagicaVoxel .vox files: the "VOX " header and version, the MAIN chunk and, among its children, the
// first model's SIZE and XYZI chunks and the RGBA palette; every other chunk is skipped by its sizes. A file
// that is damaged or lies about its sizes is refused with a message saying where, before anything is
// allocated for it: every size is checked against the bytes that remain, and sides and voxel counts are
// capped.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

struct VoxModel {
    struct Voxel {
        int x = 0, y = 0, z = 0;  // MagicaVoxel's axes: z is up
        int colour = 0;           // 1..255, an index into `palette`
    };
    glm::ivec3 size{0};
    std::vector<Voxel> voxels;
    std::array<glm::u8vec4, 256> palette{};  // RGBA by colour index; index 0 is unused
    bool hasPalette = false;                 // false: MagicaVoxel's default palette
    int models = 0;                          // models in the file; only the first is read
};

class VoxFile {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr int kMaxSide = 256;  // MagicaVoxel's own limit
    static constexpr std::uint32_t kMaxVoxels = 65536;
    static constexpr std::uint32_t kMinVersion = 150;  // the oldest format MagicaVoxel wrote

    // The first model of a .vox file in memory; nothing (and `error` set) when the bytes are not one.
    static std::optional<VoxModel> Parse(std::span<const std::uint8_t> bytes, std::string& error);
    // The same from a file, refusing one larger than kMaxFileBytes before reading it.
    static std::optional<VoxModel> Read(const std::filesystem::path& file, std::string& error);

    // The palette MagicaVoxel uses for a file without an RGBA chunk, built the way it is laid out: a
    // six-level colour cube from white down (black left out), then ramps of red, green, blue and grey.
    static std::array<glm::u8vec4, 256> DefaultPalette();
};

}  // namespace game
