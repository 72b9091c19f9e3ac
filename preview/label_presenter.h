// How a label page reaches the terminal: the bytes that draw it in the cells
// from the top left, over `cols` by `rows` cells, at its true proportions.
// morvview's own presenter draws Braille symbols, black dots on white; a
// presenter of terminal pixels (sixel, kitty) takes the same place.
#pragma once
#include <memory>
#include <string>

#include "preview/label_pages.h"

namespace morv {

// The size of a terminal cell in pixels (from TIOCGWINSZ); 0 when unknown.
struct CellSize {
  int width = 0, height = 0;
};

class LabelPresenter {
 public:
  virtual ~LabelPresenter() = default;
  virtual std::string Draw(const LabelPage& page, int cols, int rows, CellSize cell) = 0;
};

// Eight Braille dots per cell, two across and four down; a symbol dot is set
// where any printed dot falls inside it.
std::unique_ptr<LabelPresenter> BraillePresenter();

}  // namespace morv
