#include "common/graphics/symbol_cells.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "common/graphics/fonts.h"
#include "common/platform/terminal_colours.h"
#include "common/text/cp437.h"

namespace morv {
namespace {

constexpr int kShapeWidth = 8, kShapeHeight = 16;

// Rows [top, bottom) of `bits`.
SymbolShape Rows(int top, int bottom, uint8_t bits = 0xFF) {
  SymbolShape s{};
  for (int r = top; r < bottom; ++r) s[static_cast<std::size_t>(r)] = bits;
  return s;
}

SymbolShape Join(const SymbolShape& a, const SymbolShape& b) {
  SymbolShape s{};
  for (std::size_t r = 0; r < s.size(); ++r) s[r] = a[r] | b[r];
  return s;
}

// The 8x8 font's glyph, each row twice.
SymbolShape FontShape(uint8_t code) {
  SymbolShape s{};
  for (std::size_t r = 0; r < s.size(); ++r) s[r] = kBitmapFont[code][r / 2];
  return s;
}

const SymbolShape kUpperLeft = Rows(0, 8, 0xF0), kUpperRight = Rows(0, 8, 0x0F), kLowerLeft = Rows(8, 16, 0xF0),
                  kLowerRight = Rows(8, 16, 0x0F);

// Blocks, halves, quadrants and eighths (the eighths' other side comes
// with the colours swapped). Code page 437 has the halves.
std::vector<Symbol> Utf8Symbols() {
  return {
      {U' ', ' ', {}},
      {U'\u2580', 0xDF, Rows(0, 8)},
      {U'\u2584', 0xDC, Rows(8, 16)},
      {U'\u258C', 0xDD, Rows(0, 16, 0xF0)},
      {U'\u2590', 0xDE, Rows(0, 16, 0x0F)},
      {U'\u2598', -1, kUpperLeft},
      {U'\u259D', -1, kUpperRight},
      {U'\u2596', -1, kLowerLeft},
      {U'\u2597', -1, kLowerRight},
      {U'\u259A', -1, Join(kUpperLeft, kLowerRight)},
      {U'\u259E', -1, Join(kUpperRight, kLowerLeft)},
      {U'\u2581', -1, Rows(14, 16)},
      {U'\u2582', -1, Rows(12, 16)},
      {U'\u2583', -1, Rows(10, 16)},
      {U'\u2585', -1, Rows(6, 16)},
      {U'\u2586', -1, Rows(4, 16)},
      {U'\u2587', -1, Rows(2, 16)},
      {U'\u2594', -1, Rows(0, 2)},
      {U'\u258F', -1, Rows(0, 16, 0x80)},
      {U'\u258E', -1, Rows(0, 16, 0xC0)},
      {U'\u258D', -1, Rows(0, 16, 0xE0)},
      {U'\u258B', -1, Rows(0, 16, 0xF8)},
      {U'\u258A', -1, Rows(0, 16, 0xFC)},
      {U'\u2589', -1, Rows(0, 16, 0xFE)},
      {U'\u2595', -1, Rows(0, 16, 0x01)},
  };
}

// What another set may have: code page 437's halves and shades, the single
// lines of the line-drawing set, and ASCII of plain shapes (no letters,
// which would read as words).
std::vector<Symbol> SingleByteSymbols(const TerminalCharset& charset) {
  std::vector<Symbol> out;
  for (const Symbol& s : Utf8Symbols())
    if (s.code >= 0 && charset.ShowsAsItself(static_cast<uint8_t>(s.code))) out.push_back(s);
  constexpr uint8_t kShades[] = {0xB0, 0xB1, 0xB2, 0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5};
  for (uint8_t code : kShades)
    if (charset.ShowsAsItself(code)) out.push_back({Cp437ToUnicode(code), code, FontShape(code)});
  constexpr std::string_view kAscii = "_-=~^`',.:;\"|!/\\()[]<>+*#";
  for (char c : kAscii) out.push_back({static_cast<char32_t>(c), c, FontShape(static_cast<uint8_t>(c))});
  return out;
}

// A shape blurred: each dot the dots of the 3 x 3 around it (inside the
// cell), so a thin stroke a dot beside the pixels' still counts as near.
using Blurred = std::array<int, kShapeWidth * kShapeHeight>;

Blurred BlurOf(const SymbolShape& shape) {
  auto dot = [&](int r, int c) {
    return r >= 0 && r < kShapeHeight && c >= 0 && c < kShapeWidth &&
           (shape[static_cast<std::size_t>(r)] & (0x80 >> c)) != 0;
  };
  Blurred b{};
  for (int r = 0; r < kShapeHeight; ++r)
    for (int c = 0; c < kShapeWidth; ++c)
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) b[static_cast<std::size_t>(r * kShapeWidth + c)] += dot(r + dr, c + dc);
  return b;
}

// How many dots around each dot lie inside the cell: a blurred full cell.
const Blurred kFullBlur = BlurOf(Rows(0, kShapeHeight));

long Distance(uint32_t a, uint32_t b) {
  long d = 0;
  for (int shift : {16, 8, 0}) {
    const long x = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

// Where each of `parts` equal pieces of [from, from + size) begins; a piece
// smaller than a pixel is the pixel it starts in.
std::vector<int> Edges(int from, int size, int parts) {
  std::vector<int> e(static_cast<std::size_t>(parts) + 1);
  for (int i = 0; i <= parts; ++i)
    e[static_cast<std::size_t>(i)] = from + static_cast<int>(static_cast<int64_t>(i) * size / parts);
  return e;
}

// The colours under a cell's dots, row after row.
using Samples = std::array<uint8_t, kShapeWidth * kShapeHeight>;

// The cell in the two colours most of it has (any other goes with the
// nearer of them) whose shape, blurred, comes nearest to where the second
// of them is, either way round.
SymbolCell NearestCell(const Samples& samples, const ColourCounts& in_box, const SymbolSet& set,
                       const std::vector<Blurred>& shapes) {
  ColourCounts n{};
  for (uint8_t colour : samples) ++n[colour];
  const auto one = static_cast<uint8_t>(Commonest(n, in_box));
  ColourCounts rest = n;
  rest[one] = 0;
  const auto two = static_cast<uint8_t>(Commonest(rest, in_box));
  if (rest[two] == 0) return {set.symbols().front(), one, one};
  SymbolShape ink{};
  for (int r = 0; r < kShapeHeight; ++r)
    for (int c = 0; c < kShapeWidth; ++c) {
      const uint8_t colour = samples[static_cast<std::size_t>(r * kShapeWidth + c)];
      if (colour == two ||
          (colour != one && Distance(VgaRgb(colour), VgaRgb(two)) < Distance(VgaRgb(colour), VgaRgb(one))))
        ink[static_cast<std::size_t>(r)] |= static_cast<uint8_t>(0x80 >> c);
    }
  const Blurred have = BlurOf(ink);
  std::size_t best = 0;
  bool swapped = false;
  int least = -1;
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    int straight = 0, turned = 0;
    for (std::size_t d = 0; d < have.size(); ++d) {
      straight += std::abs(have[d] - shapes[s][d]);
      turned += std::abs(have[d] - (kFullBlur[d] - shapes[s][d]));
    }
    if (least < 0 || straight < least) least = straight, best = s, swapped = false;
    if (turned < least) least = turned, best = s, swapped = true;
  }
  return {set.symbols()[best], swapped ? one : two, swapped ? two : one};
}

}  // namespace

SymbolSet::SymbolSet(const TerminalCharset& charset)
    : symbols_(charset.Utf8() ? Utf8Symbols() : SingleByteSymbols(charset)) {}

std::vector<SymbolCell> PaintSymbols(const Framebuffer& frame, PixelBox box, int cols, int rows,
                                     const SymbolSet& set) {
  std::vector<SymbolCell> cells;
  if (cols < 1 || rows < 1 || box.Empty()) return cells;
  cells.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
  // Where a piece holds several colours, the most of it; on a tie the one
  // the box has least of, so lines and dots stay over their background.
  ColourCounts in_box{};
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x) ++in_box[frame.Pixel(x, y)];
  const std::vector<int> xs = Edges(box.x1, box.Width(), cols * kShapeWidth);
  const std::vector<int> ys = Edges(box.y1, box.Height(), rows * kShapeHeight);
  auto sample = [&](int i, int j) -> uint8_t {
    const int x1 = xs[static_cast<std::size_t>(i)], y1 = ys[static_cast<std::size_t>(j)];
    const int x2 = std::max(x1 + 1, xs[static_cast<std::size_t>(i) + 1]);
    const int y2 = std::max(y1 + 1, ys[static_cast<std::size_t>(j) + 1]);
    if (x2 - x1 == 1 && y2 - y1 == 1) return frame.Pixel(x1, y1);
    ColourCounts n{};
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) ++n[frame.Pixel(x, y)];
    return static_cast<uint8_t>(Commonest(n, in_box));
  };
  std::vector<Blurred> shapes;
  for (const Symbol& s : set.symbols()) shapes.push_back(BlurOf(s.shape));

  Samples samples;
  for (int cy = 0; cy < rows; ++cy)
    for (int cx = 0; cx < cols; ++cx) {
      for (int r = 0; r < kShapeHeight; ++r)
        for (int c = 0; c < kShapeWidth; ++c)
          samples[static_cast<std::size_t>(r * kShapeWidth + c)] =
              sample(cx * kShapeWidth + c, cy * kShapeHeight + r);
      cells.push_back(NearestCell(samples, in_box, set, shapes));
    }
  return cells;
}

}  // namespace morv
