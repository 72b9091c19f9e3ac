// The graphics screen on a terminal without pixels: the pictures in the
// symbols the terminal's set has, in the colours its entry has, and the
// words as text at their place beside them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <regex>
#include <set>
#include <string>

#include "common/graphics/presenter.h"
#include "common/graphics/symbol_cells.h"
#include "common/graphics/symbol_layout.h"
#include "common/platform/terminal_colours.h"
#include "common/text/screen_grid.h"
#include "tests/common/terminal_screen.h"

namespace morv {
namespace {

const TerminalCharset kUtf8;
// LANG=C on an xterm: its line-drawing set has the checker board and the
// lines, no block.
const TerminalCharset kAscii("ANSI_X3.4-1968", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1B(0",
                             "\x1B(B");

// A cell rendered back into its 8 x 16 dots: true where it shows `ink`.
std::array<std::array<bool, 8>, 16> Rendered(const SymbolCell& cell, uint8_t ink) {
  std::array<std::array<bool, 8>, 16> dots{};
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c) dots[r][c] = (cell.symbol.shape[r] & (0x80 >> c) ? cell.fg : cell.bg) == ink;
  return dots;
}

TEST(SymbolCells, ShapesTheSetHasComeOutExactly) {
  // One cell of 8 x 16 pixels, black with white where `white` says.
  struct Case {
    const char* what;
    bool (*white)(int x, int y);
  };
  const Case cases[] = {
      {"all black", [](int, int) { return false; }},
      {"all white", [](int, int) { return true; }},
      {"upper half", [](int, int y) { return y < 8; }},
      {"right half", [](int x, int) { return x >= 4; }},
      {"upper left quarter", [](int x, int y) { return x < 4 && y < 8; }},
      {"three quarters", [](int x, int y) { return x >= 4 || y >= 8; }},
      {"diagonal quarters", [](int x, int y) { return (x < 4) == (y < 8); }},
      {"lower three eighths", [](int, int y) { return y >= 10; }},
      {"left seven eighths", [](int x, int) { return x < 7; }},
  };
  const SymbolSet set(kUtf8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Framebuffer frame(8, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) frame.SetPixel(x, y, c.white(x, y) ? kWhite : kBlack);
    const std::vector<SymbolCell> cells = PaintSymbols(frame, {0, 0, 7, 15}, 1, 1, set);
    ASSERT_EQ(cells.size(), 1u);
    const auto dots = Rendered(cells[0], kWhite);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(dots[y][x], c.white(x, y)) << x << "," << y;
  }
}

TEST(SymbolCells, ASingleByteSetHasOnlyWhatItShowsAsItself) {
  const SymbolSet ascii(kAscii);
  std::set<char32_t> chars;
  for (const Symbol& s : ascii.symbols()) {
    ASSERT_GE(s.code, 0);
    EXPECT_TRUE(kAscii.ShowsAsItself(static_cast<uint8_t>(s.code))) << s.code;
    chars.insert(s.ch);
  }
  EXPECT_EQ(ascii.symbols().front().ch, U' ');
  EXPECT_TRUE(chars.count(U'\u2592')) << "the checker board of the line-drawing set";
  EXPECT_TRUE(chars.count(U'\u2500'));
  EXPECT_FALSE(chars.count(U'\u2593')) << "shown as the checker board, not itself";
  EXPECT_FALSE(chars.count(U'\u2580')) << "no half block in ASCII";
  for (char32_t ch : chars) EXPECT_FALSE(ch < 128 && std::isalnum(static_cast<int>(ch))) << "letters read as words";
  // The Linux console's set has the block too, but a space on the ink's
  // colour is the same.
  const TerminalCharset console("ANSI_X3.4-1968", "00aahhqqxx", "\x0E", "\x0F");
  const SymbolSet console_symbols(console);
  for (const Symbol& s : console_symbols.symbols()) EXPECT_NE(s.code, 0xDB);
}

TEST(SymbolCells, InAsciiAPicturesShapeIsStillSeen) {
  // A white disc on black, 88 x 52 as a picture, on 40 x 12 cells: every
  // cell shows about as much white as the disc has there.
  Framebuffer frame(88, 52);
  for (int y = 0; y < 52; ++y)
    for (int x = 0; x < 88; ++x)
      frame.SetPixel(x, y, std::hypot((x - 43.5) / 40.0, (y - 25.5) / 24.0) < 1 ? kWhite : kBlack);
  for (const TerminalCharset* charset : {&kUtf8, &kAscii}) {
    SCOPED_TRACE(charset->Utf8() ? "UTF-8" : "ASCII");
    const std::vector<SymbolCell> cells = PaintSymbols(frame, {0, 0, 87, 51}, 40, 12, SymbolSet(*charset));
    ASSERT_EQ(cells.size(), 480u);
    double error = 0;
    for (int cy = 0; cy < 12; ++cy)
      for (int cx = 0; cx < 40; ++cx) {
        const auto dots = Rendered(cells[static_cast<std::size_t>(cy * 40 + cx)], kWhite);
        int shown = 0, white = 0;
        for (int r = 0; r < 16; ++r)
          for (int c = 0; c < 8; ++c) {
            shown += dots[r][c];
            // The pixel under the dot.
            white += frame.Pixel((cx * 8 + c) * 88 / 320, (cy * 16 + r) * 52 / 192) == kWhite;
          }
        error += std::abs(shown - white) / 128.0;
        if (white == 0 || white == 128) {
          EXPECT_EQ(shown, white) << "cell " << cx << "," << cy;
        }
      }
    EXPECT_LT(error / 480, 0.04);
  }
}

// A screen like the chooser's: a picture, a centred title above it, three
// lines of text to its right, a name below it.
Framebuffer ChooserLike() {
  Framebuffer f;
  f.Bar(108, 101, 195, 152, kLightCyan);
  for (int y = 101; y <= 152; ++y)
    for (int x = 108; x <= 195; ++x)
      if (std::hypot((x - 151.5) / 40.0, (y - 126.5) / 24.0) < 1) f.SetPixel(x, y, kBlue);
  f.KeepPicture({108, 101, 195, 152});
  // Each over a black bar, as the chooser writes them.
  auto words = [&](FrameWords w) {
    f.Bar(w.area.x1, w.area.y1, w.area.x2, w.area.y2, kBlack);
    f.KeepWords(std::move(w));
  };
  words({170, 50, "MORVEK GRAPHICS CHOOSER", kYellow, kBlack, {170, 50, 470, 70}, true});
  words({300, 100, "Press <- Last", kWhite, kBlack, {300, 100, 431, 111}});
  words({300, 120, "      -> Next", kWhite, kBlack, {300, 120, 431, 131}});
  words({300, 140, "[ENTER] when Graphic is OK", kWhite, kBlack, {300, 140, 507, 151}});
  words({100, 160, "House", kWhite, kBlack, {100, 160, 220, 176}});
  return f;
}

// The cells that show the picture: in its blue or light cyan.
struct CellsBox {
  int left = 1000, top = 1000, right = -1, bottom = -1;
};
CellsBox PictureCells(const TerminalScreen& screen, int cols, int rows) {
  const int blue = TerminalColour(ColourMode::kAnsi16, kBlue), cyan = TerminalColour(ColourMode::kAnsi16, kLightCyan);
  CellsBox box;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const TerminalScreen::Cell& cell = screen.At(c, r);
      const bool picture =
          cell.bg == blue || cell.bg == cyan || (cell.ch != " " && (cell.fg == blue || cell.fg == cyan));
      if (!picture) continue;
      box = {std::min(box.left, c), std::min(box.top, r), std::max(box.right, c), std::max(box.bottom, r)};
    }
  return box;
}

TEST(SymbolScreen, WordsAreTextAtTheirPlaceBesideThePicture) {
  struct Case {
    const char* what;
    const TerminalCharset* charset;
    TerminalArea area;
    int least_width;  // of the picture, in columns
  };
  const Case cases[] = {
      {"UTF-8, 80 x 25", &kUtf8, {80, 25, 0, 0}, 40},
      {"LANG=C, 80 x 25", &kAscii, {80, 25, 0, 0}, 40},
      {"UTF-8, 132 x 43 of 7 x 15", &kUtf8, {132, 43, 7, 15}, 80},
      {"LANG=C, 100 x 30", &kAscii, {100, 30, 0, 0}, 50},
  };
  const Framebuffer frame = ChooserLike();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes =
        FrameBytes(frame, ImageMode::kSymbols, c.area, {*c.charset, {ColourMode::kAnsi16, true}});
    if (!c.charset->Utf8()) {
      for (unsigned char b : bytes) ASSERT_LT(b, 0x80);
    }
    TerminalScreen screen(c.area.cols, c.area.rows);
    screen.Feed(bytes);
    const CellsBox picture = PictureCells(screen, c.area.cols, c.area.rows);
    const int width = picture.right - picture.left + 1, height = picture.bottom - picture.top + 1;
    EXPECT_GE(width, c.least_width);
    // In the picture's own proportions (cells twice as high as wide, or as
    // the terminal says).
    const double aspect = c.area.cell_width ? double(c.area.cell_height) / c.area.cell_width : 2.0;
    EXPECT_NEAR(width / (height * aspect), 88.0 / 52.0, 0.2);
    // Each text once, whole, in its colours.
    const int title = screen.RowOf("MORVEK GRAPHICS CHOOSER"), last = screen.RowOf("Press <- Last"),
              next = screen.RowOf("      -> Next"), enter = screen.RowOf("[ENTER] when Graphic is OK"),
              name = screen.RowOf("House");
    ASSERT_GE(title, 0);
    ASSERT_GE(last, 0);
    ASSERT_GE(next, 0);
    ASSERT_GE(enter, 0);
    ASSERT_GE(name, 0);
    EXPECT_EQ(screen.At(screen.Find(title, "MORVEK"), title).fg, TerminalColour(ColourMode::kAnsi16, kYellow));
    EXPECT_EQ(screen.At(screen.Find(enter, "[ENTER]"), enter).fg, TerminalColour(ColourMode::kAnsi16, kWhite));
    // The title centred above the picture, the three lines to its right
    // from its top down, level with it, the name right below it.
    EXPECT_NEAR(screen.Find(title, "MORVEK") + 23 / 2.0, c.area.cols / 2.0, 1);
    EXPECT_LT(title, picture.top);
    EXPECT_EQ(last, picture.top);
    EXPECT_LT(last, next);
    EXPECT_LT(next, enter);
    EXPECT_LE(enter, picture.bottom);
    EXPECT_GT(screen.Find(last, "Press <- Last"), picture.right);
    EXPECT_GT(screen.Find(next, "      -> Next"), picture.right);
    EXPECT_GT(screen.Find(enter, "[ENTER] when Graphic is OK"), picture.right);
    EXPECT_EQ(name, picture.bottom + 1);
    EXPECT_LE(std::abs(screen.Find(name, "House") - picture.left), 1);
  }
}

TEST(SymbolScreen, ColoursWithinWhatTheTerminalHas) {
  // The SGR parameters each plan may send.
  struct Case {
    const char* what;
    ColourPlan plan;
    std::regex forbidden;
  };
  const Case cases[] = {
      {"8 colours", {ColourMode::kAnsi8, false}, std::regex("[;\\[](9[0-7]|10[0-7]|38|48)[;m]")},
      {"no colours", {ColourMode::kMono, false}, std::regex("[;\\[]([34][0-9]|9[0-7]|10[0-7])[;m]")},
      {"16 colours", {ColourMode::kAnsi16, true}, std::regex("[;\\[](38|48)[;m]")},
  };
  Framebuffer frame = ChooserLike();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = FrameBytes(frame, ImageMode::kSymbols, {80, 25, 0, 0}, {kUtf8, c.plan});
    EXPECT_FALSE(std::regex_search(bytes, c.forbidden)) << bytes.substr(0, 400);
    EXPECT_NE(bytes.find("Press <- Last"), std::string::npos);
  }
}

TEST(SymbolScreen, WithoutWordsTheDrawnPartFillsTheWindow) {
  // morvview's and morvpic's frames: no words, no pictures kept. A box in
  // the window's proportions alone is drawn, so every cell shows it.
  Framebuffer frame;
  frame.Bar(300, 200, 459, 299, kWhite);
  const std::string bytes =
      FrameBytes(frame, ImageMode::kSymbols, {80, 25, 0, 0}, {kUtf8, {ColourMode::kAnsi16, true}});
  EXPECT_EQ(bytes.find('\n'), std::string::npos) << "no line feed scrolls the window";
  TerminalScreen screen(80, 25);
  screen.Feed(bytes);
  int white = 0;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) white += screen.At(c, r).bg == 15;
  EXPECT_EQ(white, 80 * 25);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\x1B[0m");
}

TEST(SymbolScreen, AWindowTooSmallForTheWordsAtTheirSizeGetsSymbols) {
  // 320 x 144 pixels above the last row: the chooser's words would be
  // halved. Symbols instead, after kitty's earlier image is taken away.
  const std::string bytes =
      FrameBytes(ChooserLike(), ImageMode::kKitty, {40, 10, 8, 16}, {kUtf8, {ColourMode::kAnsi16, true}});
  EXPECT_EQ(bytes.rfind(ImageCleanup(ImageMode::kKitty), 0), 0u);
  EXPECT_EQ(bytes.find("\x1B_Ga=T"), std::string::npos) << "no image";
  EXPECT_NE(bytes.find("Press <- Last"), std::string::npos);
}

TEST(SymbolScreen, APicturesNameNeverBecomesASequence) {
  // Names come from library files: their control codes are glyphs.
  Framebuffer frame = ChooserLike();
  frame.KeepWords({100, 160, "\x1B]2;X\x07\x9B", kWhite, kBlack, {100, 160, 220, 176}});
  for (const TerminalCharset* charset : {&kUtf8, &kAscii}) {
    const std::string bytes =
        FrameBytes(frame, ImageMode::kSymbols, {80, 25, 0, 0}, {*charset, {ColourMode::kAnsi16, true}});
    EXPECT_EQ(bytes.find('\x07'), std::string::npos);
    EXPECT_EQ(bytes.find("\x1B]"), std::string::npos);
    TerminalScreen screen(80, 25);
    screen.Feed(bytes);
    EXPECT_GE(screen.RowOf(charset->Utf8() ? "\u2190]2;X\u2022\u00A2" : "<]2;X*c"), 0) << charset->Utf8();
  }
}

TEST(SymbolScreen, NewWordsTakeThePlaceOfThoseTheyCover) {
  Framebuffer frame;
  frame.KeepWords({100, 160, "Envelope", kWhite, kBlack, {100, 160, 220, 176}});
  frame.KeepWords({300, 100, "Press <- Last", kWhite, kBlack, {300, 100, 431, 111}});
  frame.KeepWords({100, 160, "Box", kWhite, kBlack, {100, 160, 220, 176}});
  frame.KeepPicture({108, 101, 195, 152});
  frame.KeepPicture({108, 101, 195, 152});
  ASSERT_EQ(frame.Words().size(), 2u);
  EXPECT_EQ(frame.Words()[0].text, "Press <- Last");
  EXPECT_EQ(frame.Words()[1].text, "Box");
  EXPECT_EQ(frame.Pictures().size(), 1u);
  frame.Clear();
  EXPECT_TRUE(frame.Words().empty() && frame.Pictures().empty());
}

}  // namespace
}  // namespace morv
