// A page drawn as PDF operators of our own (PdfWriter::AddDrawnPage writes
// it): characters as text in the fonts of a FontSubset, boxes as filled
// rectangles, dots as 1-bit image masks.
#pragma once
#include <string>
#include <vector>

#include "common/render/font_subset.h"
#include "common/render/page_canvas.h"

namespace morv {

struct DrawnPage {
  double width = 0, height = 0;  // points
  std::string content;           // the operators
  std::vector<LabelPage> masks;  // painted as /I0, /I1 ...
  bool shows_text = false;       // names the fonts /F0, /F1 ... of the subset
};

class PdfCanvas : public PageCanvas {
 public:
  // `subset` shows the characters (none drawn without one); `advance` is
  // a character's in ems.
  PdfCanvas(double width, double height, const FontSubset* subset, double advance);

  void Characters(double x, double baseline, double pitch, double size, std::string_view codes) override;
  void Box(double x, double y, double width, double height) override;
  void Dots(double x, double y, double dot_width, double dot_height, const LabelPage& dots) override;
  void Outline(const SheetArea& box, LabelShape shape, double radius) override;

  DrawnPage& page() { return page_; }

 private:
  void Put(double value);
  // A point of a path, from the page's top left, y downwards.
  void Point(double x, double y);
  void Put(std::string_view text) { page_.content.append(text); }

  DrawnPage page_;
  const FontSubset* subset_;
  double width_;  // a character's, as the font's widths give it: thousandths of an em
};

}  // namespace morv
