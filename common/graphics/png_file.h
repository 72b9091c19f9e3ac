// The framebuffer as a PNG file, for a person to look at.
#pragma once
#include <string>

#include "common/graphics/framebuffer.h"

namespace morv {

// False when the file cannot be written.
bool WritePng(const Framebuffer& frame, const std::string& path);

}  // namespace morv
