#include "common/graphics/symbol_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace morv {
namespace {

// The frame's pixels to one text cell, away from the pictures.
constexpr int kTextCellWidth = 8, kTextCellHeight = 16;

// Where coordinate `v` of the frame falls, in cells from the pictures'
// first: inside them at their scale, before or after them at a text cell's.
int CellOf(int v, int first, int last, int cells, int text_cell) {
  if (v < first) return -static_cast<int>(std::lround(static_cast<double>(first - v) / text_cell));
  if (v > last) return cells + static_cast<int>(std::lround(static_cast<double>(v - last - 1) / text_cell));
  return static_cast<int>(static_cast<int64_t>(v - first) * cells / (last - first + 1));
}

PixelBox PicturesBox(const Framebuffer& frame) {
  PixelBox box;
  for (const PixelBox& p : frame.Pictures())
    box = box.Empty() ? p
                      : PixelBox{std::min(box.x1, p.x1), std::min(box.y1, p.y1), std::max(box.x2, p.x2),
                                 std::max(box.y2, p.y2)};
  box = {std::max(box.x1, 0), std::max(box.y1, 0), std::min(box.x2, frame.MaxX()),
         std::min(box.y2, frame.height() - 1)};
  return box.Empty() ? frame.DrawnOrAll() : box;
}

int Length(const FrameWords& w, int cols) { return std::min(static_cast<int>(w.text.size()), cols); }

// Cells [lo, hi) on one axis.
struct Span {
  int lo, hi;
  void Take(int a, int b) {
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
  int Size() const { return hi - lo; }
};

}  // namespace

SymbolLayout LayOutSymbols(const Framebuffer& frame, int cols, int rows, double cell_aspect) {
  SymbolLayout out;
  const PixelBox p = out.source = PicturesBox(frame);
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  // The widest pictures with which everything fits.
  int across = cols, down = 1;
  Span x{0, 0}, y{0, 0};
  for (; across >= 1; --across) {
    down = std::max(1, static_cast<int>(std::lround(across * p.Height() / (p.Width() * cell_aspect))));
    x = {0, across};
    y = {0, down};
    for (const FrameWords& w : frame.Words()) {
      const int row = CellOf(w.y, p.y1, p.y2, down, kTextCellHeight);
      y.Take(row, row + 1);
      if (w.centred) continue;
      const int col = CellOf(w.x, p.x1, p.x2, across, kTextCellWidth);
      x.Take(col, col + Length(w, cols));
    }
    if (x.Size() <= cols && y.Size() <= rows) break;
  }
  across = std::max(across, 1);
  // Centred in the window.
  const int left = (cols - x.Size()) / 2 - x.lo, top = (rows - y.Size()) / 2 - y.lo;
  out.cells = {left, top, across, down};
  for (const FrameWords& w : frame.Words()) {
    const int length = Length(w, cols);
    const int col = w.centred ? (cols - length) / 2 : left + CellOf(w.x, p.x1, p.x2, across, kTextCellWidth);
    const int row = top + CellOf(w.y, p.y1, p.y2, down, kTextCellHeight);
    out.words.push_back({std::clamp(col, 0, cols - length), std::clamp(row, 0, rows - 1), &w});
  }
  return out;
}

}  // namespace morv
