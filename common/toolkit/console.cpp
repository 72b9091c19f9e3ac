/*
 * Writes text at the screen's shared cursor in the Kit() text colours. ConWrite and ConLineEnd
 * both go down through NextRow, which scrolls the screen once the cursor is on the last row.
 */
#include "common/toolkit/console.h"

#include <algorithm>

#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

void ScrollUp() {
  ScreenBuffer& s = TheScreen();
  for (int r = 1; r < kRows; ++r)
    for (int c = 1; c <= kCols; ++c) s.At(c, r) = s.At(c, r + 1);
  ClearArea(1, kRows, kCols, kRows, Kit().text_fg, Kit().text_bg);
}

void NextRow() {
  ScreenBuffer& s = TheScreen();
  s.cursor_col = 1;
  if (s.cursor_row >= kRows) {
    ScrollUp();
    s.cursor_row = kRows;
  } else {
    ++s.cursor_row;
  }
}

}  // namespace

void ConWrite(std::string_view text) {
  ScreenBuffer& s = TheScreen();
  // A cursor placed off the screen writes at its nearest edge.
  s.cursor_col = std::max(1, s.cursor_col);
  s.cursor_row = std::clamp(s.cursor_row, 1, kRows);
  for (unsigned char ch : text) {
    // Wrapping waits for the next character: 80 characters from column 1 leave the cursor at
    // column 81, so a ConLineEnd after them moves down one row and leaves no empty one.
    if (s.cursor_col > kCols) NextRow();
    s.At(s.cursor_col, s.cursor_row) =
        Cell{ch, static_cast<uint8_t>(Kit().text_fg), static_cast<uint8_t>(Kit().text_bg & 0x0F)};
    ++s.cursor_col;
  }
}

void ConLineEnd() { NextRow(); }

void ConClearEol() {
  ScreenBuffer& s = TheScreen();
  ClearArea(s.cursor_col, s.cursor_row, kCols, s.cursor_row, Kit().text_fg, Kit().text_bg);
}

void SetTextColours(int fg, int bg) {
  Kit().text_fg = fg;
  Kit().text_bg = bg;
}

void LowVideo() { Kit().text_fg &= ~0x08; }

}  // namespace morv
