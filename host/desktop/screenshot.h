// F12 on the desktop host: the screen at its own size and the picture as the window scales it,
// saved as PNG files in the current folder under names that are not taken yet.
#pragma once

#include <string>
#include <vector>

#include "pc/compose.h"

namespace host {

// Writes vgakit-NNNN.png (the screen) and vgakit-NNNN-window.png (the scaled picture, when it
// has pixels) with the first number for which no entry has either name (a link to nothing has
// its name). Both are written whole before either takes its name: a write that fails leaves
// neither. Gives the names written, or none with `error` saying why.
std::vector<std::string> save_screenshot(const pc::Frame &screen, const pc::Frame &scaled,
                                         std::string &error);

}  // namespace host
