// The picture in a window with its palette, centred and cut to 320 x 200, until Esc.
#pragma once

#include "picture.h"
#include "status.h"

namespace vgapic {

Status show(const Picture &pic, const char *title);

}  // namespace vgapic
