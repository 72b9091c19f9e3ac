// The 80x25 grid of text cells: a code page 437 byte, a foreground (0-15,
// +128 blinking) and a background (0-15) each, and the cursor. What the
// toolkit writes and the backends show.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

constexpr int kCols = 80;
constexpr int kRows = 25;
constexpr int kBlink = 128;

enum Colour : uint8_t {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
  kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15
};

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = kLightGrey;  // colour 0-15, plus kBlink
  uint8_t bg = kBlack;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { kNormal, kInsert, kHidden };

class ScreenBuffer {
 public:
  // Columns 1-80, rows 1-25; positions outside are ignored on write.
  Cell& At(int col, int row) { return cells_[Index(col, row)]; }
  const Cell& At(int col, int row) const { return cells_[Index(col, row)]; }
  static bool Inside(int col, int row) { return col >= 1 && col <= kCols && row >= 1 && row <= kRows; }

  int cursor_col = 1, cursor_row = 1;
  CursorShape cursor_shape = CursorShape::kNormal;

  // Text of row `row` from `col`, `len` characters (CP437 bytes).
  std::string_view RowText(int row) const;
  std::string Text(int col, int row, int len) const;

  bool operator==(const ScreenBuffer&) const = default;

 private:
  static int Index(int col, int row) { return (row - 1) * kCols + (col - 1); }
  std::array<Cell, kCols * kRows> cells_{};
  mutable std::array<char, kCols> row_text_{};
};

}  // namespace morv
