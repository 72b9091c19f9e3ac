/*
 * Draws a label page as Braille symbols, black on white, scaled to fit the given cells without
 * distortion. Draw finds the largest scale that fits both ways, then walks the symbols and asks
 * AnyDot about each of their eight dots. The result is one string with the escape sequences that
 * place and colour it; nothing is written to the terminal here.
 */
#include <algorithm>
#include <cmath>

#include "preview/label_presenter.h"

namespace morv {
namespace {

// The bit of each symbol dot, by column and row, from U+2800.
constexpr int kBrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// Handles three-byte codes only, U+0800 to U+FFFF, which covers the Braille block: U+2800 becomes
// E2 A0 80.
void AppendUtf8(std::string& out, char32_t c) {
  out += static_cast<char>(0xE0 | (c >> 12));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
}

class Braille : public LabelPresenter {
 public:
  std::string Draw(const LabelPage& page, int cols, int rows, CellSize cell) override {
    // Without the pixel size a cell counts as twice as high as it is wide.
    const double cw = cell.width > 0 ? cell.width : 1.0, ch = cell.height > 0 ? cell.height : 2.0;
    const double inch_w = static_cast<double>(page.width) / kDotsAcross;
    const double inch_h = static_cast<double>(page.height) / kDotsDown;
    // The tighter direction decides. A page of 480 by 72 dots (4 by 1 inches) in 80 by 24 cells of
    // unknown size gives min(80/4, 48/1) = 20, so it takes 80 by 10 symbols, each symbol dot
    // covering 3 by 1.8 printed dots.
    const double per_inch = std::min(cols * cw / inch_w, rows * ch / inch_h);  // cell pixels
    const int sym_cols = std::clamp(static_cast<int>(std::ceil(inch_w * per_inch / cw)), 1, cols);
    const int sym_rows = std::clamp(static_cast<int>(std::ceil(inch_h * per_inch / ch)), 1, rows);
    // Printed dots per symbol dot, across and down.
    const double across = kDotsAcross * (cw / 2) / per_inch, down = kDotsDown * (ch / 4) / per_inch;
    std::string out = "\x1B[H";
    for (int r = 0; r < sym_rows; ++r) {
      out += "\x1B[30;107m";
      for (int c = 0; c < sym_cols; ++c) {
        int bits = 0;
        for (int dx = 0; dx < 2; ++dx)
          for (int dy = 0; dy < 4; ++dy)
            if (AnyDot(page, (2 * c + dx) * across, (2 * c + dx + 1) * across, (4 * r + dy) * down,
                       (4 * r + dy + 1) * down))
              bits |= kBrailleBit[dx][dy];
        AppendUtf8(out, 0x2800 + static_cast<char32_t>(bits));
      }
      // Colours are reset before the rest of the line is erased, or the white background could run
      // on to the screen edge.
      out += "\x1B[0m\x1B[K\r\n";
    }
    out += "\x1B[J";
    return out;
  }

 private:
  static bool AnyDot(const LabelPage& page, double x0, double x1, double y0, double y1) {
    // At least one dot is looked at, even where a symbol dot is smaller than a printed one: 0.4 to
    // 0.8 becomes dot 0. The upper limit keeps Dot inside the page's bits.
    const int xa = static_cast<int>(x0), xb = std::min(page.width, std::max(xa + 1, static_cast<int>(x1)));
    const int ya = static_cast<int>(y0), yb = std::min(page.height, std::max(ya + 1, static_cast<int>(y1)));
    for (int y = ya; y < yb; ++y)
      for (int x = xa; x < xb; ++x)
        if (page.Dot(x, y)) return true;
    return false;
  }
};

}  // namespace

std::unique_ptr<LabelPresenter> BraillePresenter() { return std::make_unique<Braille>(); }

}  // namespace morv
