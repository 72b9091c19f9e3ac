#include "common/render/pdf_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace morv {

PdfCanvas::PdfCanvas(double width, double height, const FontSubset* subset, double advance)
    : subset_(subset), width_(std::round(advance * 1000)) {
  page_.width = width;
  page_.height = height;
}

// Thousandths of a point, the zeros after them left off: counted as a whole
// number of them, which takes a fraction of the time of a decimal
// conversion (a page has a few hundred).
void PdfCanvas::Put(double value) {
  char text[32];
  // The product is exact in a long double, and rounded as to_chars rounds: half to even.
  const long long thousandths = std::llrintl(static_cast<long double>(value) * 1000);
  const unsigned long long whole = static_cast<unsigned long long>(std::llabs(thousandths));
  char* end = std::to_chars(text, text + sizeof text - 8, whole / 1000).ptr;
  if (const unsigned fraction = static_cast<unsigned>(whole % 1000)) {
    const char digits[] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                           static_cast<char>('0' + fraction % 10)};
    end = std::copy(digits, digits + 4, end);
    while (end[-1] == '0') --end;
  }
  if (thousandths < 0) page_.content += '-';
  page_.content.append(text, end);
  page_.content += ' ';
}

void PdfCanvas::Characters(double x, double baseline, double pitch, double size, std::string_view codes) {
  if (!subset_) return;
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto shown = [&](std::size_t i) -> const FontSubset::Shown& {
    return subset_->characters[static_cast<uint8_t>(codes[i])];
  };
  // The spaces before and after the words show nothing.
  std::size_t first = 0, end = codes.size();
  while (first < end && !shown(first).ink) ++first;
  while (end > first && !shown(end - 1).ink) --end;
  if (first == end) return;
  // One text object: the font's widths (thousandths of an em) stretched to
  // the pitch, a character the font lacks a move of one width, a change of
  // font inside it.
  Put("BT ");
  Put(pitch * 1000 / width_);
  Put("0 0 ");
  Put(size);
  Put(x + static_cast<double>(first) * pitch);
  Put(page_.height - baseline);
  Put("Tm ");
  int font = -1;
  int blanks = 0;
  bool in_string = false;
  for (std::size_t i = first; i < end; ++i) {
    const FontSubset::Shown& c = shown(i);
    if (!c.present) {
      ++blanks;
      continue;
    }
    if (c.font != font) {
      if (font >= 0) Put(in_string ? "> ] TJ " : "] TJ ");
      Put("/F");
      Put(std::to_string(c.font));
      Put(" 1 Tf [");
      font = c.font;
      in_string = false;
    }
    if (blanks > 0) {
      Put(in_string ? "> " : " ");
      Put(-width_ * blanks);
      in_string = false;
      blanks = 0;
    }
    if (!in_string) Put("<");
    in_string = true;
    for (char byte : c.code) {
      page_.content += kHex[static_cast<uint8_t>(byte) >> 4];
      page_.content += kHex[static_cast<uint8_t>(byte) & 15];
    }
  }
  Put("> ] TJ ET\n");
  page_.shows_text = true;
}

void PdfCanvas::Box(double x, double y, double width, double height) {
  Put(x);
  Put(page_.height - y - height);
  Put(width);
  Put(height);
  Put("re f\n");
}

void PdfCanvas::Dots(double x, double y, double dot_width, double dot_height, const LabelPage& dots) {
  const double width = dot_width * dots.width, height = dot_height * dots.height;
  Put("q ");
  Put(width);
  Put("0 0 ");
  Put(height);
  Put(x);
  Put(page_.height - y - height);
  Put("cm /I");
  Put(std::to_string(page_.masks.size()));
  Put(" Do Q\n");
  page_.masks.push_back(dots);
}

void PdfCanvas::Point(double x, double y) {
  Put(x);
  Put(page_.height - y);
}

void PdfCanvas::Outline(const SheetArea& box, LabelShape shape, double radius) {
  // A quarter of a circle or an ellipse as a Bezier curve: its control
  // points this far along the tangents, in parts of the radius.
  constexpr double kKappa = 0.5523;
  double rx = std::min(radius, box.width / 2), ry = std::min(radius, box.height / 2);
  if (shape != LabelShape::kRectangle) {
    rx = box.width / 2;
    ry = box.height / 2;
  }
  const double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
  const double kx = rx * kKappa, ky = ry * kKappa;
  Put("q 0.3 w 0.5 G ");
  Point(x0 + rx, y0);
  Put("m ");
  // Clockwise on the page from the top edge: each side, then its corner.
  auto side_and_corner = [&](double lx, double ly, double c1x, double c1y, double c2x, double c2y, double ex, double ey) {
    Point(lx, ly);
    Put("l ");
    Point(c1x, c1y);
    Point(c2x, c2y);
    Point(ex, ey);
    Put("c ");
  };
  side_and_corner(x1 - rx, y0, x1 - rx + kx, y0, x1, y0 + ry - ky, x1, y0 + ry);
  side_and_corner(x1, y1 - ry, x1, y1 - ry + ky, x1 - rx + kx, y1, x1 - rx, y1);
  side_and_corner(x0 + rx, y1, x0 + rx - kx, y1, x0, y1 - ry + ky, x0, y1 - ry);
  side_and_corner(x0, y0 + ry, x0, y0 + ry - ky, x0 + rx - kx, y0, x0 + rx, y0);
  Put("h S Q\n");
}

}  // namespace morv
