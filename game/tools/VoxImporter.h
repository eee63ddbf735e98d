// Turns a MagicaVoxel model into an unprepared model (the node tree `mosaic3d tool prepare-template`
// reads), so that artists can author models in the common voxel editor.
//
// The model is seen from MagicaVoxel's front: its x runs to the viewer's right, its z up, and its y away
// from the viewer. As in every authored model the root is turned half round, and each voxel becomes a marble
// named after the palette material nearest its colour (the uncoloured look, key 0, is never chosen). Voxels no
// one can see (all six neighbours filled) are left out; a model still over the marble cap is refused, or with
// a cap given, shrunk by the smallest whole factor that fits (each block of voxels one marble, of its most
// common colour). Rows are grouped from the bottom up into parts of about equal marble counts, and the scale is
// the one that frames the model when it opens.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <tuple>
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
    static constexpr int kMinMarbles = 80, kMaxMarbles = 2500;  // what a model of the catalogue holds
    static constexpr int kMaxWidth = 26, kMaxHeight = 36;       // cells across (and deep), and high

    // Cells as the viewer sees them: (right, up, towards the viewer) -> palette key.
    using Cells = std::map<std::tuple<int, int, int>, std::size_t>;

    struct PaletteEntry {
        std::string name;  // "M03_red"
        glm::vec3 colour;  // sRGB 0..1
    };

    // `parts` 0 chooses the count from the marbles (kMarblesPerPart a part, kMinParts to kMaxParts).
    // `maxMarbles` 0 refuses a model over kMaxMarbles (naming the option that shrinks it); otherwise the model
    // is shrunk until it holds at most that many marbles and fits kMaxWidth and kMaxHeight. `factor` (when
    // given) receives the factor used, 1 for none.
    static std::optional<nlohmann::json> ToUnprepared(const VoxModel& model, TypeModel type,
                                                      const std::vector<PaletteEntry>& palette, int parts,
                                                      std::string& error, int maxMarbles = 0,
                                                      int* factor = nullptr);

    // The cells of the model shrunk by `factor` (1: as they are): a block of factor^3 voxels with any voxel in
    // it is one cell, of the colour most of them have (the lowest key on a tie).
    static Cells Shrunk(const Cells& cells, int factor);
    // The cells someone can see: those with at least one of their six neighbours empty.
    static Cells Visible(const Cells& cells);

    // Row counts (bottom first) grouped into `parts` bands of consecutive rows with about equal totals;
    // [(first row, last row)] bottom first. Fewer bands when there are fewer non-empty rows.
    static std::vector<std::pair<int, int>> Bands(const std::vector<int>& rowCounts, int parts);

    // The palette entry (never entry 0) that looks nearest to `colour`.
    static std::size_t Nearest(glm::vec3 colour, const std::vector<PaletteEntry>& palette);
};

// `mosaic3d tool import-vox IN.vox OUT.json [--parts N] [--type NAME] [--content DIR] [--max-marbles N]`: the
// model is the TypeModel named by --type, else by OUT's file name. 0 when written; 1 with a message when IN cannot be read
// or OUT written; 2 for bad arguments.
int RunImportVox(const std::vector<std::string>& args);

}  // namespace game
