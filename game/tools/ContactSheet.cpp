// Eight tiles a row on the game's soft pink, a title above; each tile a white card with the picture and the
// caption under it.
#include "game/tools/ContactSheet.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/ui/Font.h"
#include "game/data/ListTypeModels.h"
#include "game/tools/ModelPictures.h"
#include "game/tools/TextPainter.h"

namespace game {
namespace {

// Draws the catalogue's models as captioned cards on one picture and saves it. RunContactSheet
// checks its arguments, loads the model lists, opens the font, sizes the sheet and then fills one
// card per model. Saving comes last, so an earlier failure returns before the file is written. The
// font, picture and save steps report through the same error string.
constexpr int kColumns = 8;
constexpr glm::u8vec4 kBackground{251, 207, 207, 255};
constexpr glm::u8vec4 kCard{255, 255, 255, 255};
constexpr glm::u8vec4 kInk{60, 52, 70, 255};

}  // namespace

int RunContactSheet(const std::vector<std::string>& args) {
    std::string out, contentDir;
    bool names = true;
    int tile = 220;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A flag without its value, an unknown flag or a second file name falls to the last
        // branch, which empties out and ends the loop, so that the usage check below catches them
        // all.
        if (args[i] == "--content" && i + 1 < args.size())
            contentDir = args[++i];
        else if (args[i] == "--tile" && i + 1 < args.size())
            tile = std::atoi(args[++i].c_str());
        else if (args[i] == "--no-names")
            names = false;
        else if (out.empty() && args[i].rfind("--", 0) != 0)
            out = args[i];
        else
            out.clear(), i = args.size();
    }
    // atoi gives 0 for a text that is no number, and the lower limit turns that away.
    if (out.empty() || tile < 64 || tile > 512) {
        std::fprintf(
            stderr,
            "usage: mosaic3d tool contact-sheet FILE.png [--content DIR] [--no-names] [--tile 64-512]\n");
        return 2;
    }
    // Everything scales with the tile: the picture, its caption, the gaps and the title.
    const int captionHeight = tile * 2 / 11, gap = tile * 2 / 27, titleHeight = tile / 2;
    // At the default tile of 220 the caption is 40, the gap 16 and the title 110 pixels high; the
    // integer divisions round down.
    const float textSize = tile * 0.11f, titleSize = tile * 0.25f;
    const std::filesystem::path root = contentDir.empty() ? engine::Resources::DefaultRoot("/proc/self/exe")
                                                          : std::filesystem::path(contentDir);
    engine::Resources resources(root);
    auto lists = ListTypeModels::Load(resources);
    std::vector<TypeModel> models;
    // Ball models come before brick models, and the numbers shown with --no-names follow this
    // joined order.
    for (const auto* list : {&lists->ListTypeModelsBall, &lists->ListTypeModelsBrick})
        for (const Model& m : *list) models.push_back(m.type);
    if (models.empty()) {
        std::fprintf(stderr, "contact-sheet: %s lists no model\n", root.string().c_str());
        return 1;
    }
    std::string error;
    auto text = TextPainter::Open(engine::Font::SystemPath(engine::FontFace::Bold), error);
    if (!text) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return 1;
    }

    // Rounds up: 17 models take (17 + 7) / 8 = 3 rows.
    const int rows = (int(models.size()) + kColumns - 1) / kColumns;
    const int tileW = tile + gap, tileH = tile + captionHeight + gap;
    // Each tile brings the gap on one side, so one more gap closes the sheet: 8 * 236 + 16 = 1904
    // pixels wide at 220.
    RgbaImage sheet(kColumns * tileW + gap, titleHeight + rows * tileH + gap, kBackground);
    text->Centred(sheet,
                  names ? "Mosaic 3D: " + std::to_string(models.size()) + " models" : "What is each model?",
                  sheet.width() / 2.0f, titleHeight * 0.67f, titleSize, kInk);
    ModelPictures pictures(root);
    for (std::size_t i = 0; i < models.size(); ++i) {
        // At 220, index 9 is column 1 of row 1: x = 16 + 236 = 252 and y = 110 + 276 = 386.
        const int x = gap + int(i % kColumns) * tileW, y = titleHeight + int(i / kColumns) * tileH;
        sheet.Fill({x, y, tile, tile + captionHeight}, kCard);
        const int inset = tile / 22;
        auto picture = pictures.Picture(models[i], ModelPictures::Look::Coloured, tile - 2 * inset, error);
        if (!picture) {
            std::fprintf(stderr, "contact-sheet: %s: %s\n", std::string(NameOf(models[i])).c_str(),
                         error.c_str());
            return 1;
        }
        const int side = tile - 2 * inset;
        // Centres a picture that does not fill its square: one of 200 by 160 in a side of 200
        // moves down by 20.
        sheet.Over(*picture, x + inset + (side - picture->width()) / 2, y + inset + (side - picture->height()) / 2);
        const std::string caption = names ? std::string(NameOf(models[i])) : std::to_string(i + 1);
        text->Centred(sheet, caption, x + tile / 2.0f, float(y + tile) + captionHeight * 0.65f, textSize,
                      kInk, tile - 2.0f * inset);
    }
    if (!sheet.Save(out, error)) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("contact-sheet: %zu models -> %s\n", models.size(), out.c_str());
    return 0;
}

}  // namespace game
