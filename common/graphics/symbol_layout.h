// Where the graphics screen stands on a terminal of character cells: its
// pictures as large as the window lets them be in their own proportions,
// and each of its words as text at its place beside them: above, below,
// left or right of the pictures as on the frame, and level with the part of
// a picture it stands beside, the space between kept at about a text cell
// (8 x 16 pixels) of the frame for every cell.
//
//   SymbolLayout at = LayOutSymbols(frame, 80, 25, 2.0);
//   ... the picture cells at.cells show at.source of the frame;
//   ... each at.words[i] goes at its column and row.
#pragma once
#include <vector>

#include "common/graphics/framebuffer.h"

namespace morv {

// Cells counted from 0.
struct CellBox {
  int col = 0, row = 0, cols = 0, rows = 0;
};

struct PlacedWords {
  int col = 0, row = 0;
  const FrameWords* words = nullptr;  // of the frame laid out
};

struct SymbolLayout {
  PixelBox source;  // the part of the frame the picture cells show
  CellBox cells;
  std::vector<PlacedWords> words;  // inside the window; text past it is cut
};

// The pictures are those the frame keeps, else what is drawn on it, else
// the whole frame. `cell_aspect`: a cell's height by its width.
SymbolLayout LayOutSymbols(const Framebuffer& frame, int cols, int rows, double cell_aspect);

}  // namespace morv
