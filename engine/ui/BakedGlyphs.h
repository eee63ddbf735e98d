// The text faces' common glyphs, drawn at build time (engine/ui/baker) and compiled into the program that links
// mosaic_baked_glyphs: registering them lets the fonts start with them.
#pragma once

namespace engine {

void RegisterBakedGlyphs();   // before the first Font::Get

}  // namespace engine
