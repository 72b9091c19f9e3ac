#include "common/graphics/presenter.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/graphics/chafa_library.h"
#include "common/graphics/sixel_image.h"
#include "common/graphics/symbol_cells.h"
#include "common/graphics/symbol_layout.h"
#include "common/platform/terminal_colours.h"
#include "common/text/cp437.h"

namespace morv {
namespace {

// Assumed when the terminal does not tell the pixels of its cells.
constexpr int kCellWidth = 10, kCellHeight = 20;

// Terminal rows and columns count from 1, not 0.
std::string CursorTo(int row, int col) { return "\x1B[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }
constexpr std::string_view kPlain = "\x1B[0m";

// What a cell of `fg` on `bg` goes out with.
std::string Sgr(const TextTerminal& terminal, int fg, int bg) {
  return SgrOf(terminal.colours, LookOf(terminal.colours, fg, bg));
}

// Black on the whole window, the cursor home.
std::string BlackWindow(const TextTerminal& terminal) { return Sgr(terminal, 7, 0) + "\x1B[2J\x1B[H"; }

// Code page 437 `text` in `fg` on `bg` from the cursor.
std::string TextBytes(const TextTerminal& terminal, std::string_view text, int fg, int bg) {
  const CellLook look = LookOf(terminal.colours, fg, bg);
  std::string shown(text);
  for (char& c : shown) c = static_cast<char>(ShownCode(look, static_cast<uint8_t>(c)));
  return SgrOf(terminal.colours, look) + terminal.charset.Text(shown);
}

// Where a cut of `cut` pixels starts in `whole` pixels that hold the drawn
// [first, last]: centred on the whole where that keeps all that is drawn,
// else centred on what is drawn.
int CutStart(int whole, int cut, int first, int last) {
  const int centred = (whole - cut) / 2;
  if (centred <= first && centred + cut > last) return centred;
  return std::clamp((first + last + 1 - cut) / 2, 0, whole - cut);
}

// RGBA pixels, row after row.
struct Image {
  int width, height;
  std::vector<uint8_t> rgba;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
    // Every pixel starts opaque and, the other bytes being zero, black. Whatever PaintScaled
    // leaves uncovered therefore shows as a black margin.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  }
};

// `box` of the frame, each target pixel the mean of the source pixels it
// covers, into `out` at (x0, y0) as `w` x `h` pixels.
void PaintScaled(const Framebuffer& frame, PixelBox box, Image& out, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y) {
    // Neighbouring target rows share their edge, so no source row is lost when shrinking: 10 rows
    // onto 4 are split at 0, 2, 5, 7 and 10. When enlarging, both edges can fall on the same row;
    // the max then keeps one row in the range, so that n below is never 0.
    int sy1 = box.y1 + y * box.Height() / h, sy2 = std::max(sy1 + 1, box.y1 + (y + 1) * box.Height() / h);
    for (int x = 0; x < w; ++x) {
      int sx1 = box.x1 + x * box.Width() / w, sx2 = std::max(sx1 + 1, box.x1 + (x + 1) * box.Width() / w);
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int sy = sy1; sy < sy2; ++sy)
        for (int sx = sx1; sx < sx2; ++sx) {
          uint32_t rgb = VgaRgb(frame.Pixel(sx, sy));
          r += rgb >> 16;
          g += (rgb >> 8) & 0xFF;
          b += rgb & 0xFF;
          ++n;
        }
      // There is no bounds check: the caller has to keep the `w` x `h` rectangle at (x0, y0)
      // inside `out`. The fourth byte, alpha, stays at 255.
      std::size_t at = (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(out.width) +
                        static_cast<std::size_t>(x0 + x)) * 4;
      out.rgba[at] = static_cast<uint8_t>(r / n);
      out.rgba[at + 1] = static_cast<uint8_t>(g / n);
      out.rgba[at + 2] = static_cast<uint8_t>(b / n);
    }
  }
}

ChafaTermInfo* TermInfo(const Chafa& chafa) {
  // Detected at the first call and kept, so later changes to the environment have no effect.
  static ChafaTermInfo* info = [&] {
    ChafaTermDb* db = chafa.term_db_get_default();
    ChafaTermInfo* detected = chafa.term_db_detect(db, environ);
    // The sequences of every image kind, for a mode chosen against what the
    // environment says.
    ChafaTermInfo* fallback = chafa.term_db_get_fallback_info(db);
    // What was detected wins; the fallback fills in only the sequences that are missing.
    chafa.term_info_supplement(detected, fallback);
    chafa.term_info_unref(fallback);
    return detected;
  }();
  return info;
}

ChafaPixelMode PixelMode(ImageMode mode) {
  switch (mode) {
    case ImageMode::kKitty: return CHAFA_PIXEL_MODE_KITTY;
    case ImageMode::kIterm2: return CHAFA_PIXEL_MODE_ITERM2;
    case ImageMode::kSixel: return CHAFA_PIXEL_MODE_SIXELS;
    case ImageMode::kSymbols: break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// `image` as a kitty or iTerm2 image over `cols` x `rows` cells; "" without
// chafa.
std::string Print(const Image& image, ImageMode mode, int cols, int rows, int cell_w, int cell_h) {
  const Chafa* chafa = LoadedChafa();
  if (!chafa) return "";
  ChafaCanvasConfig* config = chafa->canvas_config_new();
  chafa->canvas_config_set_geometry(config, cols, rows);
  chafa->canvas_config_set_cell_geometry(config, cell_w, cell_h);
  chafa->canvas_config_set_pixel_mode(config, PixelMode(mode));
  chafa->canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa->canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  std::string out;
  if (ChafaCanvas* canvas = chafa->canvas_new(config)) {
    chafa->canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, image.rgba.data(), image.width,
                                  image.height, image.width * 4);
    GString* text = chafa->canvas_print(canvas, TermInfo(*chafa));
    out.assign(text->str, text->len);
    chafa->string_free(text, TRUE);
    chafa->canvas_unref(canvas);
  }
  chafa->canvas_config_unref(config);
  return out;
}

std::string SymbolBytes(const Framebuffer& frame, const TerminalArea& area, const TextTerminal& terminal) {
  const double cell_aspect = area.cell_width > 0 && area.cell_height > 0
                                 ? static_cast<double>(area.cell_height) / area.cell_width
                                 : 2.0;
  const SymbolLayout layout = LayOutSymbols(frame, area.cols, area.rows, cell_aspect);
  const CellBox& at = layout.cells;
  const SymbolSet symbols(terminal.charset);
  const std::vector<SymbolCell> cells = PaintSymbols(frame, layout.source, at.cols, at.rows, symbols);
  std::string out = BlackWindow(terminal);
  // Each row placed by itself: no line feed may scroll the window. In
  // UTF-8 every symbol goes out as its character; in another set each is a
  // code page 437 character the set shows as itself.
  for (int r = 0; r < at.rows; ++r) {
    const int row = at.row + r;
    if (row < 0 || row >= area.rows) continue;
    const int first = std::max(0, -at.col), last = std::min(at.cols, area.cols - at.col);
    if (first >= last) continue;
    out += CursorTo(row + 1, at.col + first + 1);
    // Cells of the same colours go out together.
    std::string codes;
    std::u32string chars;
    int fg = -1, bg = -1;
    auto flush = [&] {
      if (terminal.charset.Utf8() && !chars.empty()) out += Sgr(terminal, fg, bg) + Utf8Of(chars);
      else if (!codes.empty()) out += TextBytes(terminal, codes, fg, bg);
      codes.clear();
      chars.clear();
    };
    for (int c = first; c < last; ++c) {
      const SymbolCell& cell = cells[static_cast<std::size_t>(r * at.cols + c)];
      if (cell.fg != fg || cell.bg != bg) {
        flush();
        fg = cell.fg;
        bg = cell.bg;
      }
      chars += cell.symbol.ch;
      if (cell.symbol.code >= 0) codes += static_cast<char>(cell.symbol.code);
    }
    flush();
  }
  for (const PlacedWords& w : layout.words) {
    const std::string_view text =
        std::string_view(w.words->text).substr(0, static_cast<std::size_t>(area.cols - w.col));
    out += CursorTo(w.row + 1, w.col + 1) + TextBytes(terminal, text, w.words->fg, w.words->bg);
  }
  return out + std::string(kPlain);
}

std::string PixelBytes(const Framebuffer& frame, ImageMode mode, const TerminalArea& area,
                       const TextTerminal& terminal, PixelSize limit) {
  int cw = area.cell_width > 0 ? area.cell_width : kCellWidth;
  int ch = area.cell_height > 0 ? area.cell_height : kCellHeight;
  int room_width = area.cols * cw, room_height = std::max(1, area.rows - 1) * ch;
  if (limit.width > 0 && limit.height > 0) {
    room_width = std::min(room_width, limit.width);
    room_height = std::min(room_height, limit.height);
  }
  // Words made smaller than their own size cannot be read, and a larger
  // image the terminal may refuse: symbols, the words as text.
  const PixelBox drawn = frame.DrawnOrAll();
  if (!frame.Words().empty() && (drawn.Width() > room_width || drawn.Height() > room_height))
    return std::string(ImageCleanup(mode)) + SymbolBytes(frame, area, terminal);
  const Framebuffer scaled = WholeScaled(frame, room_width, room_height);
  int cols = (scaled.width() + cw - 1) / cw, rows = (scaled.height() + ch - 1) / ch;
  std::string body;
  if (mode == ImageMode::kSixel) {
    body = SixelImage(scaled);
  } else {
    // Exactly the canvas's pixels, so that chafa scales nothing.
    Image image(cols * cw, rows * ch);
    PaintScaled(scaled, {0, 0, scaled.MaxX(), scaled.height() - 1}, image, 0, 0, scaled.width(), scaled.height());
    body = Print(image, mode, cols, rows, cw, ch);
  }
  if (body.empty()) return "";
  // In place of the image before (kitty would keep it), centred across the
  // window.
  return std::string(ImageCleanup(mode)) + BlackWindow(terminal) + CursorTo(1, (area.cols - cols) / 2 + 1) +
         body + std::string(kPlain);
}

}  // namespace

// Names match exactly, in lower case. ChooseGraphics reports an error when this gives nullopt for
// a forced mode.
std::optional<ImageMode> ImageModeNamed(std::string_view name) {
  if (name == "kitty") return ImageMode::kKitty;
  if (name == "iterm2") return ImageMode::kIterm2;
  if (name == "sixel") return ImageMode::kSixel;
  if (name == "symbols") return ImageMode::kSymbols;
  return std::nullopt;
}

std::string FrameBytes(const Framebuffer& frame, ImageMode mode, const TerminalArea& area,
                       const TextTerminal& terminal, PixelSize limit) {
  if (area.cols < 1 || area.rows < 1) return "";
  return mode == ImageMode::kSymbols ? SymbolBytes(frame, area, terminal)
                                     : PixelBytes(frame, mode, area, terminal, limit);
}

Framebuffer WholeScaled(const Framebuffer& frame, int room_width, int room_height) {
  const int w = frame.width(), h = frame.height();
  room_width = std::max(1, room_width);
  room_height = std::max(1, room_height);
  const PixelBox drawn = frame.DrawnOrAll();
  if (drawn.Width() <= room_width && drawn.Height() <= room_height) {
    const int k = std::min(room_width / drawn.Width(), room_height / drawn.Height());
    const int out_w = std::min(room_width, w * k), out_h = std::min(room_height, h * k);
    if (k == 1 && out_w == w && out_h == h) return frame;
    const int x0 = CutStart(w * k, out_w, drawn.x1 * k, (drawn.x2 + 1) * k - 1);
    const int y0 = CutStart(h * k, out_h, drawn.y1 * k, (drawn.y2 + 1) * k - 1);
    Framebuffer out(out_w, out_h);
    for (int y = 0; y < out_h; ++y)
      for (int x = 0; x < out_w; ++x) out.SetPixel(x, y, frame.Pixel((x0 + x) / k, (y0 + y) / k));
    return out;
  }
  const int k = std::max((w + room_width - 1) / room_width, (h + room_height - 1) / room_height);
  ColourCounts in_frame{};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ++in_frame[frame.Pixel(x, y)];
  Framebuffer out((w + k - 1) / k, (h + k - 1) / k);
  for (int by = 0; by < out.height(); ++by)
    for (int bx = 0; bx < out.width(); ++bx) {
      ColourCounts in_block{};
      for (int y = by * k; y < std::min(h, (by + 1) * k); ++y)
        for (int x = bx * k; x < std::min(w, (bx + 1) * k); ++x) ++in_block[frame.Pixel(x, y)];
      out.SetPixel(bx, by, static_cast<uint8_t>(Commonest(in_block, in_frame)));
    }
  return out;
}

std::string CaptionBytes(std::string_view text, const TerminalArea& area, const TextTerminal& terminal) {
  const std::string_view shown = text.substr(0, static_cast<std::size_t>(std::max(0, area.cols)));
  // The row black like the rest of the window, then the text in black on
  // light grey: colours of their own, whatever the terminal's defaults are.
  return CursorTo(area.rows, 1) + Sgr(terminal, 7, 0) + "\x1B[K" + TextBytes(terminal, shown, 0, 7) +
         std::string(kPlain);
}

std::string_view ImageCleanup(ImageMode mode) {
  // Kitty keeps its images over cleared text; delete every one shown.
  return mode == ImageMode::kKitty ? "\x1B_Ga=d\x1B\\" : "";
}

}  // namespace morv
