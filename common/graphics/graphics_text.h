// Text on the graphics screen in the 8x8 bitmap font or a stroked font,
// written left to right with its top left at (x, y).
#pragma once
#include <cstdint>
#include <string_view>

#include "common/graphics/framebuffer.h"

namespace morv {

enum class FontKind : uint8_t { kBitmap, kSmall, kSansSerif };

// Size 0 is the font's natural size; n from 1 draws n times the bitmap font
// and n times the natural size of a stroked one.
struct TextStyle {
  FontKind font = FontKind::kBitmap;
  int size = 0;
};

void DrawText(Framebuffer& frame, int x, int y, std::string_view text, TextStyle style, uint8_t colour);
int TextWidth(std::string_view text, TextStyle style);
int TextHeight(std::string_view text, TextStyle style);

}  // namespace morv
