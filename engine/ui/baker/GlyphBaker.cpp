// Draws the common glyphs of the game's text faces at build time and writes them as a C++ source that the
// program compiles in, so that a run's first picture finds them ready instead of drawing each one.
//
//   mosaic_glyph_baker OUTPUT.cpp     the faces' fonts as Font::Get finds them without a content override
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

namespace {

// Printable ASCII: what the game's own texts are written in. Everything else is drawn when met.
std::vector<uint32_t> CommonGlyphs() {
    std::vector<uint32_t> cps;
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) cps.push_back(cp);
    return cps;
}

void WriteArray(std::ofstream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
    out << "alignas(8) constexpr unsigned char " << name << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0) out << "\n   ";
        out << ' ' << unsigned(bytes[i]) << ',';
    }
    out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mosaic_glyph_baker OUTPUT.cpp\n");
        return 2;
    }
    struct Face {
        engine::FontFace face;
        const char* key;
        const char* array;
    };
    const Face faces[] = {{engine::FontFace::Regular, "font:Regular", "kRegular"},
                          {engine::FontFace::Bold, "font:Bold", "kBold"}};
    const std::string output = argv[1];
    std::ofstream out(output + ".part", std::ios::trunc);
    out << "// Generated at build time by mosaic_glyph_baker from the fonts installed then; not to be edited.\n"
           "#include \"engine/ui/BakedGlyphs.h\"\n\n#include \"engine/ui/Font.h\"\n\nnamespace engine {\n"
           "namespace {\n\n";
    std::vector<const Face*> baked;
    for (const Face& f : faces) {
        const auto file = engine::Font::SystemPath(f.face);
        std::unique_ptr<engine::Font> font = engine::Font::Load(file, f.key);
        if (!font) {
            // The build goes on: that face's glyphs are then drawn as they are needed.
            std::fprintf(stderr, "mosaic_glyph_baker: no font at %s; %s is not drawn ahead\n", file.c_str(), f.key);
            continue;
        }
        font->Prepare(CommonGlyphs());
        WriteArray(out, f.array, font->ExportBaked());
        out << '\n';
        baked.push_back(&f);
    }
    out << "}  // namespace\n\nvoid RegisterBakedGlyphs() {\n";
    for (const Face* f : baked) out << "    Font::RegisterBaked(\"" << f->key << "\", " << f->array << ");\n";
    out << "}\n\n}  // namespace engine\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "mosaic_glyph_baker: cannot write %s\n", output.c_str());
        return 1;
    }
    if (std::rename((output + ".part").c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "mosaic_glyph_baker: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
