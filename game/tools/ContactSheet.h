// `mosaic3d tool contact-sheet FILE.png [--content DIR] [--no-names] [--tile N]`: every model of the
// catalogue in its colours on one sheet, in the selection screens' order, each with its name (or, with
// --no-names, only a number, to ask someone what each model is), on tiles N pixels wide (220). The pictures
// are rendered from the models themselves, so the sheet always shows the current content.
#pragma once
#include <string>
#include <vector>

namespace game {

// 0 when the sheet is written; 1 with a message when a picture or the file fails; 2 for bad arguments.
int RunContactSheet(const std::vector<std::string>& args);

}  // namespace game
