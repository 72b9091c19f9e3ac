// A picture at its printed proportions, as morvview draws the paper: each
// dot 3 pixels wide and 5 high (360 pixels to the inch), black on white.
#pragma once
#include "common/graphics/framebuffer.h"
#include "common/list/picture_library.h"

namespace morv {

// 264 x 260 pixels.
Framebuffer PictureFrame(const PictureImage& picture);

}  // namespace morv
