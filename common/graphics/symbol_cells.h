// Pictures in character symbols, for terminals without pixels: each cell
// one character in two of the frame's colours, the character whose shape
// comes nearest to the pixels under the cell. Only characters the terminal
// shows as they are: in UTF-8 blocks, halves, quadrants and eighths; in any
// other set its line-drawing set's block, shade and lines, the set's own
// block characters, and ASCII characters of plain shapes.
//
//   SymbolSet symbols(TheBackend().Charset());
//   std::vector<SymbolCell> cells = PaintSymbols(frame, box, 40, 12, symbols);
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/graphics/framebuffer.h"
#include "common/platform/terminal_charset.h"

namespace morv {

// A cell's shape: 8 dots across, 16 down (a cell is twice as high as
// wide), bit 80h of each row the leftmost dot.
using SymbolShape = std::array<uint8_t, 16>;

struct Symbol {
  char32_t ch;       // as Unicode
  int code;          // as code page 437, -1 when it has none (UTF-8 only)
  SymbolShape shape;
};

class SymbolSet {
 public:
  explicit SymbolSet(const TerminalCharset& charset);
  // The space first; its shape, and every other, also with the colours
  // swapped (so a full cell is a space on the ink's colour).
  const std::vector<Symbol>& symbols() const { return symbols_; }

 private:
  std::vector<Symbol> symbols_;
};

struct SymbolCell {
  Symbol symbol;
  uint8_t fg = 0, bg = 0;  // VGA colours: the shape's dots, the rest
};

// `box` of `frame` on `cols` x `rows` cells, row after row.
std::vector<SymbolCell> PaintSymbols(const Framebuffer& frame, PixelBox box, int cols, int rows,
                                     const SymbolSet& set);

}  // namespace morv
