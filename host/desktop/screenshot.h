// F12 on the desktop host: the screen at its own size and the picture as the window scales it,
// saved as PNG files in the current folder under names that are not taken yet.
#pragma once

#include <string>

#include "pc/compose.h"

namespace host {

// Writes vgakit-NNNN.png (the screen) and vgakit-NNNN-window.png (the scaled picture, when
// there is one) with the first number for which neither exists; returns the names written, as
// "A and B", empty on failure.
std::string save_screenshot(const pc::Frame &screen, const pc::Frame &scaled);

}  // namespace host
