/*
 * Copies the characters of grid cells out as text, without their colours.
 */
#include "common/text/screen_grid.h"

namespace morv {

std::string_view ScreenBuffer::RowText(int row) const {
  // The returned view shares row_text_, so the next call overwrites it.
  for (int c = 1; c <= kCols; ++c) row_text_[c - 1] = static_cast<char>(At(c, row).ch);
  return std::string_view(row_text_.data(), kCols);
}

std::string ScreenBuffer::Text(int col, int row, int len) const {
  std::string s;
  for (int i = 0; i < len && Inside(col + i, row); ++i) s += static_cast<char>(At(col + i, row).ch);
  return s;
}

}  // namespace morv
