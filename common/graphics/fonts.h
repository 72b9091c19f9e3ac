// The fonts of the graphics screen, built into the program: the 8x8 bitmap
// font of all 256 code page 437 characters (fonts/font8x8.txt) and two
// stroked fonts for the characters 32 to 126, generated at build time from
// the Hershey fonts (fonts/HERSHEY-FONTS.txt).
#pragma once
#include <cstdint>

namespace morv {

// Row 0 at the top; bit 80h the leftmost dot.
extern const uint8_t kBitmapFont[256][8];

// A stroked glyph: its left and right edges and its strokes, points
// [first, first + count) of the font's points as (x, y) pairs, a pair of
// kPenUp lifting the pen. y grows downwards; capitals stand from -12 to 9.
struct StrokeGlyph {
  int8_t left, right;
  uint16_t first, count;
};
constexpr int8_t kPenUp = -128;
constexpr int kStrokeFirst = 32, kStrokeLast = 126;

struct StrokeFont {
  const StrokeGlyph* glyphs;  // kStrokeFirst to kStrokeLast
  const int8_t* points;
};

extern const StrokeFont kSmallStrokeFont;      // single strokes
extern const StrokeFont kSansSerifStrokeFont;  // double strokes

}  // namespace morv
