// Reading MagicaVoxel .vox files as the editor writes them: the "VOX " header and version, the MAIN chunk and,
// among its children, every model's SIZE and XYZI chunks, the RGBA palette, the materials (MATL) and the scene
// graph (nTRN, nGRP, nSHP) with its layers (LAYR). The scene is composed into one model: every shown instance
// placed and turned as the editor shows it, hidden nodes and layers left out; a file without a scene graph gives
// its first model. Other chunks are skipped by their sizes. A file that is damaged or lies about its sizes is
// refused with a message saying where, before anything is allocated for it: every size is checked against the
// bytes that remain, and sides and voxel counts are capped.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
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
    int models = 0;                          // models in the file
    int instances = 0;                       // model instances placed (1 without a scene graph)
    int hiddenInstances = 0;                 // instances left out with their hidden node or layer
    std::map<int, std::string> materials;    // colour index -> MATL "_type" ("_diffuse", "_glass", ...)
};

class VoxFile {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr int kMaxSide = 256;  // MagicaVoxel's own limit
    static constexpr std::uint32_t kMaxVoxels = 65536;          // in one model chunk
    static constexpr std::size_t kMaxSceneVoxels = 1u << 20;    // placed in the whole scene
    static constexpr int kMaxSceneSide = 1024;                  // the composed scene's extent
    static constexpr std::uint32_t kFirstVersion = 150, kLastVersion = 200;  // what the editor has written

    // The model (the composed scene) of a .vox file in memory; nothing (and `error` set) when the bytes are not one.
    static std::optional<VoxModel> Parse(std::span<const std::uint8_t> bytes, std::string& error);
    // The same from a file, refusing one larger than kMaxFileBytes before reading it.
    static std::optional<VoxModel> Read(const std::filesystem::path& file, std::string& error);

    // The palette MagicaVoxel uses for a file without an RGBA chunk, built the way it is laid out: a
    // six-level colour cube from white down (black left out), then ramps of red, green, blue and grey.
    static std::array<glm::u8vec4, 256> DefaultPalette();
};

}  // namespace game
