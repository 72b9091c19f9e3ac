// A framebuffer as a sixel image: the sixteen VGA colours as its fixed
// palette, so every pixel keeps its colour exactly (to the percent the
// format gives a colour in).
#pragma once
#include <string>

#include "common/graphics/framebuffer.h"

namespace morv {

// The whole of `image`, from the cursor; the cursor ends on its last band.
std::string SixelImage(const Framebuffer& image);

}  // namespace morv
