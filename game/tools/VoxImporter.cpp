// The banding is the same as tools/modelgen/voxels.py's, so imported and generated models split alike.
#include "game/tools/VoxImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/core/Resources.h"
#include "game/data/DataAsset.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelFraming.h"
#include "game/tools/ColourDistance.h"

namespace game {
using nlohmann::json;

namespace {

// Converts voxels into a JSON node tree of marbles grouped into parts, and runs the command that
// does so from file to file. RunImportVox checks its arguments, reads the voxels and the material
// palette, and hands both to ToUnprepared. That maps colours to palette keys with Nearest, reduces
// the cells with Shrunk and then Visible, and splits the rows with Bands before writing positions.
// Palette keys are plain indices into the palette list, so its order must stay the same from the
// mapping to the naming of the marbles.
json Number(double v) {
    return v == std::floor(v) ? json(static_cast<long long>(v)) : json(v);
}

}  // namespace

// Works greedily from the bottom over the rows that hold something, choosing the rows after which
// to cut; the bands are then the stretches between cuts. Counts {5, 0, 5, 10} in 2 parts total 20,
// so the target is 10: row 0 brings 5 and is passed, row 2 brings 10 and is cut, giving (0, 2) and
// (3, 3).
std::vector<std::pair<int, int>> VoxImporter::Bands(const std::vector<int>& rowCounts, int parts) {
    std::vector<int> rows;
    long long total = 0;
    for (std::size_t r = 0; r < rowCounts.size(); ++r)
        if (rowCounts[r] > 0) {
            rows.push_back(int(r));
            total += rowCounts[r];
        }
    std::vector<std::pair<int, int>> out;
    if (rows.empty()) return out;
    // There can be no more bands than filled rows, since each band has to end on or contain one.
    const int n = std::clamp(parts, 1, int(rows.size()));
    // A band ends after the row whose running count comes nearest to each k/n of the whole; when rows run
    // short every remaining band takes one.
    std::vector<int> cuts;
    long long running = 0;
    // The last filled row is not offered as a cut: the final band is closed after the loop and
    // needs that row for itself.
    for (std::size_t i = 0; i + 1 < rows.size() && int(cuts.size()) < n - 1; ++i) {
        running += rowCounts[std::size_t(rows[i])];
        const double target = double(cuts.size() + 1) * double(total) / n;
        const long long after = running + rowCounts[std::size_t(rows[i + 1])];
        // Compares the filled rows left after this one with the bands still to come. With counts
        // {1, 1, 10} and 3 parts, row 0 is far below its target of 4, but two rows remain for two
        // bands, so it is cut at once.
        const bool shortOfRows = int(rows.size() - i - 1) <= n - 1 - int(cuts.size());
        if (double(running) >= target ||
            std::abs(double(after) - target) > std::abs(target - double(running)) || shortOfRows)
            cuts.push_back(rows[i]);
    }
    // Cuts are turned into ranges without gaps: an empty row after a cut falls to the band above
    // it, and the last band runs to the last row given, so the bands cover the whole of rowCounts.
    int low = 0;
    for (int cut : cuts) {
        out.emplace_back(low, cut);
        low = cut + 1;
    }
    out.emplace_back(low, int(rowCounts.size()) - 1);
    return out;
}

std::size_t VoxImporter::Nearest(glm::vec3 colour, const std::vector<PaletteEntry>& palette) {
    // Starting at 1 keeps entry 0 from being the answer even if no distance beats the limit; a
    // palette of one entry or none gives 0, so callers must check the size first. On equal
    // distances the earlier entry stays.
    std::size_t best = palette.size() > 1 ? 1 : 0;
    float bestDistance = 1e30f;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const float d = ColourDistance::Between(colour, palette[i].colour);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

VoxImporter::Cells VoxImporter::Shrunk(const Cells& cells, int factor) {
    if (factor <= 1) return cells;
    // Division that rounds down for negative values as well, so blocks keep one size across zero.
    // With factor 2, -1 and -2 both go to -1 and -3 goes to -2; plain division would put -1, 0 and
    // 1 into one block of three.
    auto down = [factor](int v) { return v >= 0 ? v / factor : -((-v + factor - 1) / factor); };
    std::map<std::tuple<int, int, int>, std::map<std::size_t, int>> votes;
    for (const auto& [cell, key] : cells) {
        const auto [x, y, z] = cell;
        ++votes[{down(x), down(y), down(z)}][key];
    }
    Cells out;
    for (const auto& [cell, counts] : votes) {
        std::size_t best = counts.begin()->first;
        // Keys come in ascending order and only a strictly larger count replaces the best, which
        // is what settles a tie for the lowest key.
        for (const auto& [key, n] : counts)
            if (n > counts.at(best)) best = key;
        out[cell] = best;
    }
    return out;
}

VoxImporter::Cells VoxImporter::Visible(const Cells& cells) {
    Cells out;
    for (const auto& [cell, key] : cells) {
        const auto [x, y, z] = cell;
        const std::tuple<int, int, int> around[6] = {{x - 1, y, z}, {x + 1, y, z}, {x, y - 1, z},
                                                     {x, y + 1, z}, {x, y, z - 1}, {x, y, z + 1}};
        // Looks up neighbours in the full input, not in the result being built, so removing one
        // cell does not expose the next. A solid cube of 3 by 3 by 3 loses just its centre and
        // keeps 26 cells.
        if (std::any_of(std::begin(around), std::end(around), [&](const auto& n) { return !cells.count(n); }))
            out[cell] = key;
    }
    return out;
}

std::optional<json> VoxImporter::ToUnprepared(const VoxModel& model, TypeModel type,
                                              const std::vector<PaletteEntry>& palette, int parts,
                                              std::string& error, int maxMarbles, int* factorOut) {
    if (type == TypeModel::None) {
        error = "no model type";
        return std::nullopt;
    }
    // Nearest can choose a real colour only from entry 1 on, so a shorter palette is refused
    // before any voxel is mapped.
    if (palette.size() < 2) {
        error = "the palette needs a colour besides the uncoloured look";
        return std::nullopt;
    }
    // Cells as the viewer sees them: (right, up, towards the viewer). A voxel given twice keeps its last
    // colour.
    Cells solid;
    // Remembers the key found for a colour index, so the palette is searched once per colour in
    // use and not once per voxel.
    std::map<int, std::size_t> nearest;  // by colour index
    for (const VoxModel::Voxel& v : model.voxels) {
        auto it = nearest.find(v.colour);
        if (it == nearest.end()) {
            const glm::u8vec4 c = model.palette[std::size_t(v.colour)];
            it = nearest.emplace(v.colour, Nearest(glm::vec3(c) / 255.0f, palette)).first;
        }
        // The depth axis is flipped because MagicaVoxel's y grows away from the viewer and the
        // cells' third axis grows towards them: with a size.y of 10, y 0 becomes 9 and y 9 becomes
        // 0.
        solid[{v.x, v.z, model.size.y - 1 - v.y}] = it->second;  // from 0, so blocks of a shrink align
    }
    // Shrink by the smallest whole factor that brings the visible marbles and the sides within the caps.
    const int cap = maxMarbles > 0 ? maxMarbles : kMaxMarbles;
    const int sideCap = std::max(VoxFile::kMaxSceneSide, 1);
    Cells cells;
    int factor = 1;
    for (;; ++factor) {
        // Each try starts again from the full solid, so the colour votes count original voxels and
        // rounding does not build up. Visible must come after Shrunk, because the cap concerns the
        // cells that remain exposed at the new size.
        cells = Visible(Shrunk(solid, factor));
        int lo[3] = {1 << 20, 1 << 20, 1 << 20}, hi[3] = {-(1 << 20), -(1 << 20), -(1 << 20)};
        for (const auto& [cell, key] : cells) {
            const int c[3] = {std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)};
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
        }
        // The bounds are inclusive, so a difference below the limit means at most that many cells:
        // 0 to 25 is 26 across and fits kMaxWidth, 0 to 26 does not. The sides count only when a
        // marble cap was given.
        const bool sidesFit = hi[0] - lo[0] < kMaxWidth && hi[2] - lo[2] < kMaxWidth && hi[1] - lo[1] < kMaxHeight;
        const bool fits = int(cells.size()) <= cap && (maxMarbles == 0 || sidesFit);
        if (fits || factor >= sideCap) break;
        // Without a cap there is no second pass: a model that is too large is refused at factor 1,
        // so the count in the message is that of the unshrunk model.
        if (maxMarbles == 0) {
            error = "the model has " + std::to_string(cells.size()) + " visible voxels; a model holds at most " +
                    std::to_string(kMaxMarbles) + " marbles (give --max-marbles N to import it shrunk)";
            return std::nullopt;
        }
    }
    if (factorOut) *factorOut = factor;
    int x0 = 1 << 20, x1 = -(1 << 20), y0 = x0, y1 = x1, z0 = x0, z1 = x1;
    for (const auto& [cell, key] : cells) {
        const auto [x, y, z] = cell;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
        z0 = std::min(z0, z), z1 = std::max(z1, z);
    }
    std::vector<int> rowCounts(std::size_t(y1 - y0 + 1), 0);
    // Rows are counted from the lowest cell, so band numbers are offsets from y0 and not cell
    // heights.
    for (const auto& [cell, key] : cells) ++rowCounts[std::size_t(std::get<1>(cell) - y0)];
    const int total = int(cells.size());
    // An automatic count rounds up and is then clamped: 1000 marbles over 130 give 7.7, so 8
    // parts; 200 would give 2 and are raised to 3; 2500 would give 20 and are held at 15. Bands
    // may still return fewer.
    const int wanted =
        parts > 0 ? parts : std::clamp(int(std::ceil(double(total) / kMarblesPerPart)), kMinParts, kMaxParts);
    const auto bands = Bands(rowCounts, wanted);
    // The middle falls on a half for an even width. Cells 0 to 3 have cx 1.5, so the rightmost is
    // written at -1.5 and the root's half turn brings it to 1.5.
    const double cx = (x0 + x1) / 2.0, cz = (z0 + z1) / 2.0;

    json children = json::array();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const auto [low, high] = bands[b];
        json marbles = json::array();
        // Heights are split between part and marble: in a band of rows 5 to 9, a marble in row 7
        // is written at 2 under a part at 5. Changing one without the other would shift the whole
        // band.
        for (const auto& [cell, key] : cells) {
            const auto [x, y, z] = cell;
            if (y - y0 < low || y - y0 > high) continue;
            // The half turn of the root mirrors x and z; undone here so the front still faces the camera.
            marbles.push_back({{"position", {Number(cx - x), y - y0 - low, Number(z - cz)}},
                               {"material", palette[key].name}});
        }
        if (!marbles.empty())
            children.push_back({{"name", "Part_" + std::to_string(b + 1)},
                                {"position", {0, low, 0}},
                                {"children", std::move(marbles)}});
    }
    // Names were given before this, so Part_1 remains the bottom band although it is now last in
    // the list.
    std::reverse(children.begin(), children.end());  // top band first, as the other authored models
    // The sides are passed as numbers of cells, hence the + 1, and the scale is rounded to two
    // decimals.
    const double scale =
        std::round(ModelFraming::DisplayScale(glm::vec3(x1 - x0 + 1, y1 - y0 + 1, z1 - z0 + 1)) * 100.0) / 100.0;
    const std::string name(NameOf(type));
    return json{{"name", name},
                {"type", name},
                {"material", std::string(NameOf(MaterialOf(type)))},
                {"rotation", {0, 180, 0}},
                {"scale", {Number(scale), Number(scale), Number(scale)}},
                {"children", std::move(children)}};
}

int RunImportVox(const std::vector<std::string>& args) {
    const char* usage =
        "usage: mosaic3d tool import-vox IN.vox OUT.json [--parts N] [--type NAME] [--content DIR]"
        " [--max-marbles N]\n";
    std::vector<std::string> files;
    int parts = 0, maxMarbles = 0;
    std::string typeName, contentDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that comes last without its value matches none of the branches that take one,
        // and so ends as an unknown option.
        const bool hasValue = i + 1 < args.size();
        if (a == "--parts" && hasValue) {
            const std::string& v = args[++i];
            // Limiting the length as well as the characters keeps std::stoi from throwing on a
            // number too large. Anything else becomes -1 and fails the range check, as does an
            // explicit 0, so 0 can go on meaning "not given".
            const bool digits =
                !v.empty() && v.size() <= 3 &&
                std::all_of(v.begin(), v.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
            parts = digits ? std::stoi(v) : -1;
            if (parts < VoxImporter::kMinParts || parts > VoxImporter::kMaxParts) {
                std::fprintf(stderr, "import-vox: --parts takes %d to %d, not '%s'\n%s",
                             VoxImporter::kMinParts, VoxImporter::kMaxParts, v.c_str(), usage);
                return 2;
            }
        } else if (a == "--max-marbles" && hasValue) {
            const std::string& v = args[++i];
            const bool digits =
                !v.empty() && v.size() <= 5 &&
                std::all_of(v.begin(), v.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
            maxMarbles = digits ? std::stoi(v) : -1;
            if (maxMarbles < VoxImporter::kMinMarbles || maxMarbles > VoxImporter::kMaxMarbles) {
                std::fprintf(stderr, "import-vox: --max-marbles takes %d to %d, not '%s'\n%s",
                             VoxImporter::kMinMarbles, VoxImporter::kMaxMarbles, v.c_str(), usage);
                return 2;
            }
        } else if (a == "--type" && hasValue) {
            typeName = args[++i];
        } else if (a == "--content" && hasValue) {
            contentDir = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "import-vox: unknown option '%s'\n%s", a.c_str(), usage);
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    // "out/Fox.json" gives the name "Fox". An unknown name counts as a bad argument and is
    // reported before IN is opened.
    if (typeName.empty()) typeName = std::filesystem::path(files[1]).stem().string();
    auto type = TypeModelFromName(typeName);
    if (!type || *type == TypeModel::None) {
        std::fprintf(stderr,
                     "import-vox: '%s' is not a model name; name OUT after the model or give --type\n",
                     typeName.c_str());
        return 2;
    }

    std::string error;
    auto vox = VoxFile::Read(files[0], error);
    if (!vox) {
        std::fprintf(stderr, "import-vox: %s: %s\n", files[0].c_str(), error.c_str());
        return 1;
    }

    engine::Resources resources(contentDir.empty() ? engine::Resources::DefaultRoot("/proc/self/exe")
                                                   : std::filesystem::path(contentDir));
    DataAsset asset;
    if (!asset.LoadFrom(resources)) {
        std::fprintf(stderr, "import-vox: no palette in %s\n", resources.root().string().c_str());
        return 1;
    }
    std::vector<VoxImporter::PaletteEntry> palette;
    // Keeps the order of the asset's list, because ToUnprepared leaves out entry 0 by position,
    // not by name.
    for (const auto& material : asset.listMaterials)
        palette.push_back({material->name(), glm::vec3(material->color())});

    int factor = 1;
    auto tree = VoxImporter::ToUnprepared(*vox, *type, palette, parts, error, maxMarbles, &factor);
    if (!tree) {
        std::fprintf(stderr, "import-vox: %s\n", error.c_str());
        return 1;
    }
    // Opened only once the tree exists, since opening empties the file: a model that is refused
    // leaves an earlier OUT as it was.
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out << tree->dump(1) << "\n";
    // Closing first flushes what is still buffered, so the check below also catches a write that
    // fails at the end, such as on a full disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "import-vox: cannot write '%s'\n", files[1].c_str());
        return 1;
    }
    std::size_t marbles = 0;
    for (const json& part : (*tree)["children"]) marbles += part["children"].size();
    std::string shrunk = factor > 1 ? ", shrunk " + std::to_string(factor) + " times" : "";
    std::string hidden =
        vox->hiddenInstances > 0 ? ", " + std::to_string(vox->hiddenInstances) + " hidden left out" : "";
    std::printf("import-vox: %s -> %s (%zu parts, %zu marbles%s, %d of %d models placed%s, scale %s, %s)\n",
                files[0].c_str(), files[1].c_str(), (*tree)["children"].size(), marbles, shrunk.c_str(),
                vox->instances, vox->models, hidden.c_str(), (*tree)["scale"][0].dump().c_str(),
                vox->hasPalette ? "its own palette" : "the default palette");
    return 0;
}

}  // namespace game
