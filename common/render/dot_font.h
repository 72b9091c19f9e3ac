// The printer's own characters, code page 437 from 20h: each is drawn in 6
// columns of 9 dots, one for each pin of the head; the last column is the
// space before the next character.
#pragma once
#include <array>
#include <cstdint>

namespace morv {

constexpr int kGlyphColumns = 6;
constexpr int kGlyphRows = 9;

// Column `column` (0 the leftmost) of a character: bit p is set for a dot p
// rows below the top pin. Codes below 20h and 7Fh have no dots.
uint16_t GlyphColumn(uint8_t code, int column);
// All the columns of a character, as GlyphColumn gives them.
const std::array<uint16_t, kGlyphColumns>& GlyphColumns(uint8_t code);

}  // namespace morv
