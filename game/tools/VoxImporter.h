// Turns a MagicaVoxel model into an unprepared model (the node tree `mosaic3d tool prepare-template`
// reads), so that artists can author models in the common voxel editor.
//
// The model is seen from MagicaVoxel's front: its x runs to the viewer's right, its z up, and its y away
// from the viewer. As in every authored model the root is turned half round, and each voxel becomes a marble
// named after the palette material nearest its colour (the uncoloured look, key 0, is never chosen). Rows
// are grouped from the bottom up into parts of about equal marble counts.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/data/TypeModel.h"
#include "game/tools/VoxFile.h"

namespace game {

class VoxImporter {
  public:
    static constexpr int kMinParts = 3;
    static constexpr int kMaxParts = 15;
    static constexpr int kMarblesPerPart = 130;  // what an automatic part count aims at

    struct PaletteEntry {
        std::string name;  // "M03_red"
        glm::vec3 colour;  // sRGB 0..1
    };

    // `parts` 0 chooses the count from the marbles (kMarblesPerPart a part, kMinParts to kMaxParts).
    static std::optional<nlohmann::json> ToUnprepared(const VoxModel& model, TypeModel type,
                                                      const std::vector<PaletteEntry>& palette, int parts,
                                                      std::string& error);

    // Row counts (bottom first) grouped into `parts` bands of consecutive rows with about equal totals;
    // [(first row, last row)] bottom first. Fewer bands when there are fewer non-empty rows.
    static std::vector<std::pair<int, int>> Bands(const std::vector<int>& rowCounts, int parts);

    // The palette entry (never entry 0) that looks nearest to `colour`.
    static std::size_t Nearest(glm::vec3 colour, const std::vector<PaletteEntry>& palette);
};

// `mosaic3d tool import-vox IN.vox OUT.json [--parts N] [--type NAME] [--content DIR]`: the model is the
// TypeModel named by --type, else by OUT's file name. 0 when written; 1 with a message when IN cannot be read
// or OUT written; 2 for bad arguments.
int RunImportVox(const std::vector<std::string>& args);

}  // namespace game
