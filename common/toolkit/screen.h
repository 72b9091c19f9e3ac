// The 80x25 text screen: cells of a code page 437 byte, a foreground
// (0-15, +128 blinking) and a background (0-15), and the cursor. All output
// operations write straight into it without moving the cursor; text that runs
// past column 80 goes on at column 1 of the next row.
#pragma once
#include <array>
#include <cstdint>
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

// The visible screen.
ScreenBuffer& TheScreen();

// Output operations.
void PutText(int col, int row, int fg, int bg, std::string_view text);
// First column 40 - length div 2.
void PutCentred(int row, int fg, int bg, std::string_view text);
// A shorter text starts (span - length) div 2 columns right of `first`.
void PutBetween(int first, int last, int row, int fg, int bg, std::string_view text);
void Recolour(int c1, int r1, int c2, int r2, int fg, int bg);
void ClearArea(int c1, int r1, int c2, int r2, int fg, int bg);
void FillArea(int c1, int r1, int c2, int r2, int fg, int bg, uint8_t ch);
// Styles: 0 spaces, 1 single, 2 double, 3 double sides/single top and bottom,
// 4 single sides/double top and bottom, other values that character.
void DrawBox(int c1, int r1, int c2, int r2, int fg, int bg, int style);
void DrawBoxClear(int c1, int r1, int c2, int r2, int fg, int bg, int style);
// Double for styles 2, 4, 7, 9, else single.
void HLine(int c1, int c2, int row, int fg, int bg, int style);

// Cursor.
void PlaceCursor(int col, int row);
void SetCursorShape(CursorShape shape);

// Shows what is on the screen now: before waiting on anything (a key, the
// printer, the disk, a timer).
void Refresh();
// Refresh, at most once per kBusyRefreshMs: for loops of long work, so
// their texts show at least every 100 ms without a send at every turn.
constexpr int kBusyRefreshMs = 50;
void RefreshWhileBusy();

}  // namespace morv
