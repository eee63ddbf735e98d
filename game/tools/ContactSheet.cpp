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

constexpr int kColumns = 8;
constexpr int kPicture = 220;
constexpr int kCaption = 40;
constexpr int kGap = 16;
constexpr int kTitle = 110;
constexpr glm::u8vec4 kBackground{251, 207, 207, 255};
constexpr glm::u8vec4 kCard{255, 255, 255, 255};
constexpr glm::u8vec4 kInk{60, 52, 70, 255};

}  // namespace

int RunContactSheet(const std::vector<std::string>& args) {
    std::string out, contentDir;
    bool names = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size())
            contentDir = args[++i];
        else if (args[i] == "--no-names")
            names = false;
        else if (out.empty() && args[i].rfind("--", 0) != 0)
            out = args[i];
        else
            out.clear(), i = args.size();
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: mosaic3d tool contact-sheet FILE.png [--content DIR] [--no-names]\n");
        return 2;
    }
    const std::filesystem::path root =
        contentDir.empty() ? engine::Resources::DefaultRoot("/proc/self/exe") : std::filesystem::path(contentDir);
    engine::Resources resources(root);
    auto lists = ListTypeModels::Load(resources);
    std::vector<TypeModel> models;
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

    const int rows = (int(models.size()) + kColumns - 1) / kColumns;
    const int tileW = kPicture + kGap, tileH = kPicture + kCaption + kGap;
    RgbaImage sheet(kColumns * tileW + kGap, kTitle + rows * tileH + kGap, kBackground);
    text->Centred(sheet, names ? "Mosaic 3D: " + std::to_string(models.size()) + " models"
                               : "What is each model?",
                  sheet.width() / 2.0f, 74.0f, 56.0f, kInk);
    ModelPictures pictures(root);
    for (std::size_t i = 0; i < models.size(); ++i) {
        const int x = kGap + int(i % kColumns) * tileW, y = kTitle + int(i / kColumns) * tileH;
        sheet.Fill({x, y, kPicture, kPicture + kCaption}, kCard);
        auto picture = pictures.Picture(models[i], ModelPictures::Look::Coloured, kPicture - 20, error);
        if (!picture) {
            std::fprintf(stderr, "contact-sheet: %s: %s\n", std::string(NameOf(models[i])).c_str(), error.c_str());
            return 1;
        }
        sheet.Over(*picture, x + 10, y + 10);
        const std::string caption = names ? std::string(NameOf(models[i])) : std::to_string(i + 1);
        text->Centred(sheet, caption, x + kPicture / 2.0f, float(y + kPicture + kCaption - 14), 24.0f, kInk,
                      kPicture - 12.0f);
    }
    if (!sheet.Save(out, error)) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("contact-sheet: %zu models -> %s\n", models.size(), out.c_str());
    return 0;
}

}  // namespace game
