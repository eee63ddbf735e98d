// The banding is the same as tools/modelgen/voxels.py's, so imported and generated models split alike.
#include "game/tools/VoxImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <tuple>

#include "engine/core/Resources.h"
#include "game/data/DataAsset.h"
#include "game/data/JsonReader.h"
#include "game/tools/ColourDistance.h"

namespace game {
using nlohmann::json;

namespace {

json Number(double v) {
    return v == std::floor(v) ? json(static_cast<long long>(v)) : json(v);
}

}  // namespace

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
    const int n = std::clamp(parts, 1, int(rows.size()));
    // A band ends after the row whose running count comes nearest to each k/n of the whole; when rows run
    // short every remaining band takes one.
    std::vector<int> cuts;
    long long running = 0;
    for (std::size_t i = 0; i + 1 < rows.size() && int(cuts.size()) < n - 1; ++i) {
        running += rowCounts[std::size_t(rows[i])];
        const double target = double(cuts.size() + 1) * double(total) / n;
        const long long after = running + rowCounts[std::size_t(rows[i + 1])];
        const bool shortOfRows = int(rows.size() - i - 1) <= n - 1 - int(cuts.size());
        if (double(running) >= target ||
            std::abs(double(after) - target) > std::abs(target - double(running)) || shortOfRows)
            cuts.push_back(rows[i]);
    }
    int low = 0;
    for (int cut : cuts) {
        out.emplace_back(low, cut);
        low = cut + 1;
    }
    out.emplace_back(low, int(rowCounts.size()) - 1);
    return out;
}

std::size_t VoxImporter::Nearest(glm::vec3 colour, const std::vector<PaletteEntry>& palette) {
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

std::optional<json> VoxImporter::ToUnprepared(const VoxModel& model, TypeModel type,
                                              const std::vector<PaletteEntry>& palette, int parts,
                                              std::string& error) {
    if (type == TypeModel::None) {
        error = "no model type";
        return std::nullopt;
    }
    if (palette.size() < 2) {
        error = "the palette needs a colour besides the uncoloured look";
        return std::nullopt;
    }
    // Cells as the viewer sees them: (right, up, towards the viewer). A voxel given twice keeps its last
    // colour.
    std::map<std::tuple<int, int, int>, std::size_t> cells;
    std::map<int, std::size_t> nearest;  // by colour index
    for (const VoxModel::Voxel& v : model.voxels) {
        auto it = nearest.find(v.colour);
        if (it == nearest.end()) {
            const glm::u8vec4 c = model.palette[std::size_t(v.colour)];
            it = nearest.emplace(v.colour, Nearest(glm::vec3(c) / 255.0f, palette)).first;
        }
        cells[{v.x, v.z, -v.y}] = it->second;
    }
    int x0 = 1 << 20, x1 = -(1 << 20), y0 = x0, y1 = x1, z0 = x0, z1 = x1;
    for (const auto& [cell, key] : cells) {
        const auto [x, y, z] = cell;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
        z0 = std::min(z0, z), z1 = std::max(z1, z);
    }
    std::vector<int> rowCounts(std::size_t(y1 - y0 + 1), 0);
    for (const auto& [cell, key] : cells) ++rowCounts[std::size_t(std::get<1>(cell) - y0)];
    const int total = int(cells.size());
    const int wanted =
        parts > 0 ? parts : std::clamp(int(std::ceil(double(total) / kMarblesPerPart)), kMinParts, kMaxParts);
    const auto bands = Bands(rowCounts, wanted);
    const double cx = (x0 + x1) / 2.0, cz = (z0 + z1) / 2.0;

    json children = json::array();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const auto [low, high] = bands[b];
        json marbles = json::array();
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
    std::reverse(children.begin(), children.end());  // top band first, as the other authored models
    const std::string name(NameOf(type));
    return json{{"name", name},
                {"type", name},
                {"material", std::string(NameOf(MaterialOf(type)))},
                {"rotation", {0, 180, 0}},
                {"scale", {1, 1, 1}},
                {"children", std::move(children)}};
}

int RunImportVox(const std::vector<std::string>& args) {
    const char* usage =
        "usage: mosaic3d tool import-vox IN.vox OUT.json [--parts N] [--type NAME] [--content DIR]\n";
    std::vector<std::string> files;
    int parts = 0;
    std::string typeName, contentDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--parts" && hasValue) {
            const std::string& v = args[++i];
            const bool digits =
                !v.empty() && v.size() <= 3 &&
                std::all_of(v.begin(), v.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
            parts = digits ? std::stoi(v) : -1;
            if (parts < VoxImporter::kMinParts || parts > VoxImporter::kMaxParts) {
                std::fprintf(stderr, "import-vox: --parts takes %d to %d, not '%s'\n%s",
                             VoxImporter::kMinParts, VoxImporter::kMaxParts, v.c_str(), usage);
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
    if (vox->models > 1)
        std::fprintf(stderr, "import-vox: %s holds %d models; only the first is imported\n", files[0].c_str(),
                     vox->models);

    engine::Resources resources(contentDir.empty() ? engine::Resources::DefaultRoot("/proc/self/exe")
                                                   : std::filesystem::path(contentDir));
    DataAsset asset;
    if (!asset.LoadFrom(resources)) {
        std::fprintf(stderr, "import-vox: no palette in %s\n", resources.root().string().c_str());
        return 1;
    }
    std::vector<VoxImporter::PaletteEntry> palette;
    for (const auto& material : asset.listMaterials)
        palette.push_back({material->name(), glm::vec3(material->color())});

    auto tree = VoxImporter::ToUnprepared(*vox, *type, palette, parts, error);
    if (!tree) {
        std::fprintf(stderr, "import-vox: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out << tree->dump(1) << "\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "import-vox: cannot write '%s'\n", files[1].c_str());
        return 1;
    }
    std::size_t marbles = 0;
    for (const json& part : (*tree)["children"]) marbles += part["children"].size();
    std::printf("import-vox: %s -> %s (%zu parts, %zu marbles, %s)\n", files[0].c_str(), files[1].c_str(),
                (*tree)["children"].size(), marbles,
                vox->hasPalette ? "its own palette" : "the default palette");
    return 0;
}

}  // namespace game
