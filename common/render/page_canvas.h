// Where labels are drawn: a PDF page's operators (pdf_canvas.h) or pixels
// (cairo_canvas.h). Lengths are points from the page's top left corner, y
// downwards.
#pragma once
#include <string_view>

#include "common/render/label_pages.h"
#include "common/sheets/sheet_template.h"

namespace morv {

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  // Code page 437 characters side by side, each `pitch` wide, the first
  // from `x`, on the baseline at `baseline`, the font `size` high (its em)
  // and stretched across to the pitch.
  virtual void Characters(double x, double baseline, double pitch, double size, std::string_view codes) = 0;
  // A black box.
  virtual void Box(double x, double y, double width, double height) = 0;
  // The dots of `dots`, each `dot_width` by `dot_height`, the first row's
  // first at (x, y): every dot a filled box, never smoothed.
  virtual void Dots(double x, double y, double dot_width, double dot_height, const LabelPage& dots) = 0;
  // The thin grey outline of a label of `shape` in `box` (a rectangle's
  // corners rounded by `radius`): a sheet's cells, for a test on plain paper.
  virtual void Outline(const SheetArea& box, LabelShape shape, double radius) = 0;
};

}  // namespace morv
