// What reaches the terminal for a framebuffer: sixel and kitty images that
// decode to the frame's own pixels, the caption, and the choice of the
// kind (symbols: symbols_test.cpp).
#include "common/graphics/presenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/graphics/graphics_mode.h"
#include "common/graphics/graphics_screen.h"
#include "common/text/screen_grid.h"
#include "common/toolkit/keyboard.h"
#include "common/platform/headless.h"
#include "common/platform/terminal_colours.h"
#include "tests/common/scoped_environment.h"
#include "tests/common/sixel_decode.h"

namespace morv {
namespace {

// 80 x 31 cells of 8 x 16 pixels: 640 x 480 above the last row, so the
// frame goes out at its own size.
const TerminalArea kRoomy{80, 31, 8, 16};

// UTF-8, sixteen colours.
const TerminalCharset kUtf8;
const TextTerminal kTerminal{kUtf8, {ColourMode::kAnsi16, true}};

// All sixteen colours, a picture-like pattern of single dots, and text-fine
// detail at the edges.
Framebuffer KnownFrame() {
  Framebuffer f;
  for (int c = 0; c < 16; ++c) f.Bar(c * 40, 0, c * 40 + 39, 59, static_cast<uint8_t>(c));
  f.Bar(108, 101, 195, 152, 15);
  for (int y = 101; y <= 152; ++y)
    for (int x = 108; x <= 195; ++x)
      if ((x * 7 + y * 3) % 5 == 0) f.SetPixel(x, y, 0);
  f.SetPixel(0, 479, 14);
  f.SetPixel(639, 479, 12);
  return f;
}

// The nearest of the sixteen colours.
int Nearest(uint32_t rgb) {
  int best = 0;
  long best_d = -1;
  for (int c = 0; c < 16; ++c) {
    uint32_t v = VgaRgb(c);
    long dr = long(rgb >> 16) - long(v >> 16), dg = long((rgb >> 8) & 0xFF) - long((v >> 8) & 0xFF),
         db = long(rgb & 0xFF) - long(v & 0xFF);
    long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) best = c, best_d = d;
  }
  return best;
}

std::string Base64Decode(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    int v = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26 : c >= '0' && c <= '9' ? c - '0' + 52
          : c == '+' ? 62 : c == '/' ? 63 : -1;
    if (v < 0) continue;
    value = value << 6 | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

// Kitty: ESC _ G keys ; base64 ESC \ pieces, each padded by itself; RGBA
// (f=32) of s x v pixels.
Decoded DecodeKitty(const std::string& bytes) {
  Decoded d;
  std::string raw;
  for (std::size_t i = bytes.find("\x1B_G"); i != std::string::npos; i = bytes.find("\x1B_G", i)) {
    std::size_t end = bytes.find("\x1B\\", i);
    std::string piece = bytes.substr(i + 3, end - i - 3);
    std::size_t semi = piece.find(';');
    std::string keys = piece.substr(0, semi);
    if (std::size_t s = keys.find("s="); s != std::string::npos) d.width = std::stoi(keys.substr(s + 2));
    if (std::size_t v = keys.find("v="); v != std::string::npos) d.height = std::stoi(keys.substr(v + 2));
    if (keys.find("f=32") == std::string::npos && keys.find("a=T") != std::string::npos) ADD_FAILURE() << keys;
    if (semi != std::string::npos) raw += Base64Decode(piece.substr(semi + 1));
    i = end;
  }
  if (raw.size() != static_cast<std::size_t>(d.width * d.height * 4)) return Decoded{};
  for (std::size_t p = 0; p < raw.size(); p += 4)
    d.rgb.push_back(uint32_t(uint8_t(raw[p])) << 16 | uint32_t(uint8_t(raw[p + 1])) << 8 | uint8_t(raw[p + 2]));
  return d;
}

void ExpectSamePixels(const Framebuffer& frame, const Decoded& d) {
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 480);
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (Nearest(d.At(x, y)) != frame.Pixel(x, y) && ++wrong < 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << Nearest(d.At(x, y)) << " for " << int(frame.Pixel(x, y));
  EXPECT_EQ(wrong, 0);
}

TEST(Presenter, SixelAndKittyImagesCarryTheFramesPixels) {
  Framebuffer frame = KnownFrame();
  std::string sixel = FrameBytes(frame, ImageMode::kSixel, kRoomy, kTerminal);
  ExpectSamePixels(frame, DecodeSixel(sixel));
  ExpectSamePixels(frame, DecodeKitty(FrameBytes(frame, ImageMode::kKitty, kRoomy, kTerminal)));
  // The window is made black first; the image starts at the top row.
  EXPECT_EQ(sixel.rfind("\x1B[0;37;40m\x1B[2J\x1B[H\x1B[1;1H\x1BP", 0), 0u);
  EXPECT_EQ(ImageCleanup(ImageMode::kKitty), "\x1B_Ga=d\x1B\\");
  EXPECT_EQ(ImageCleanup(ImageMode::kSixel), "");
}

TEST(Presenter, WholeFactorsKeepTheFramesColoursAndItsLines) {
  // Blue, a white line one pixel wide at x = 3, a yellow dot at (8, 4).
  Framebuffer frame(10, 6);
  frame.Bar(0, 0, 9, 5, kBlue);
  frame.Line(3, 0, 3, 5, kWhite);
  frame.SetPixel(8, 4, kYellow);
  const Framebuffer twice = WholeScaled(frame, 25, 15);
  ASSERT_EQ(twice.width(), 20);
  ASSERT_EQ(twice.height(), 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(twice.Pixel(x, y), frame.Pixel(x / 2, y / 2)) << x << "," << y;
  EXPECT_EQ(WholeScaled(frame, 19, 100).width(), 10) << "1:1 where twice does not fit";
  // Half: each 2 x 2 block its most common colour; the line's blocks are
  // half line, half background, and the line, rarer in the frame, stays.
  const Framebuffer half = WholeScaled(frame, 5, 3);
  ASSERT_EQ(half.width(), 5);
  ASSERT_EQ(half.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(half.Pixel(x, y), x == 1 ? kWhite : kBlue) << x << "," << y;
  // A third, the smallest whole factor that fits 4 x 3; the blocks at the
  // edges are cut.
  const Framebuffer third = WholeScaled(frame, 4, 3);
  EXPECT_EQ(third.width(), 4);
  EXPECT_EQ(third.height(), 2);
  // Black around what is drawn: a room a pixel short of twice the frame
  // still gets it twice, the black border cut, the drawn part whole.
  Framebuffer bordered(10, 6);
  bordered.Bar(1, 1, 8, 4, kBlue);
  const Framebuffer cut = WholeScaled(bordered, 19, 11);
  ASSERT_EQ(cut.width(), 19);
  ASSERT_EQ(cut.height(), 11);
  int blue = 0;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 19; ++x) blue += cut.Pixel(x, y) == kBlue;
  EXPECT_EQ(blue, 16 * 8);
  // What is drawn small in a large room comes as large as the room lets it.
  EXPECT_EQ(WholeScaled(bordered, 40, 40).width(), 40) << "4 times: 8 drawn pixels in 40";
}

TEST(Presenter, ASmallWindowGetsTheFrameScaledDownAndCentred) {
  Framebuffer frame = KnownFrame();
  // 80 x 25 cells of 6 x 13: 480 x 312 above the last row, room for half
  // the frame.
  Decoded d = DecodeSixel(FrameBytes(frame, ImageMode::kSixel, {80, 25, 6, 13}, kTerminal));
  EXPECT_EQ(d.width, 320);
  EXPECT_EQ(d.height, 240);
  std::string bytes = FrameBytes(frame, ImageMode::kSixel, {100, 31, 8, 16}, kTerminal);
  EXPECT_NE(bytes.find("\x1B[1;11H"), std::string::npos) << "80 of 100 columns, from column 11";
  // Never larger than the largest image the terminal says it shows.
  d = DecodeSixel(FrameBytes(frame, ImageMode::kSixel, {160, 61, 8, 16}, kTerminal, {600, 2000}));
  EXPECT_EQ(d.width, 320);
  EXPECT_EQ(d.height, 240);
}

TEST(Presenter, ACaptionTakesTheLastRowAndNeverBecomesASequence) {
  EXPECT_EQ(CaptionBytes("\x1B]2;X\x07 label 1 of 3", {12, 25, 0, 0}, kTerminal),
            "\x1B[25;1H\x1B[0;37;40m\x1B[K\x1B[0;30;47m\xE2\x86\x90]2;X\xE2\x80\xA2 label\x1B[0m");
  // On the graphics screen the frame's symbols stay above it.
  HeadlessBackend backend;
  SetBackend(&backend);
  ScopedEnvironment env({"MORVEK_GRAPHICS=symbols"});
  std::string error;
  ASSERT_TRUE(OpenGraphicsScreen(error)) << error;
  GraphicsFrame() = Framebuffer(30, 20);
  GraphicsFrame().Bar(0, 0, 29, 19, 15);
  backend.Push(kEnter);
  EXPECT_EQ(ShowFrameAndReadKey("Caption"), kEnter);
  ResetGraphicsScreen();
  SetBackend(nullptr);
  ASSERT_EQ(backend.images.size(), 1u);
  const std::string& shown = backend.images[0];
  EXPECT_NE(shown.find("\x1B[24;"), std::string::npos);
  EXPECT_EQ(shown.find("\x1B[25;1H"), shown.rfind("\x1B[25;1H\x1B[0;37;40m\x1B[K\x1B[0;30;47mCaption"));
}

TEST(GraphicsMode, AttributeFourMeansSixel) {
  struct Case {
    const char* reply;
    bool sixel;
  };
  const Case cases[] = {{"?63;1;2;4;6;9;15;22", true}, {"?64;4", true}, {"?1;2", false}, {"?62;14;44", false},
                        {"?4", true}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(ReportsSixel(c.reply), c.sixel) << c.reply;
}

TEST(GraphicsMode, TheLargestSixelImageAsTheTerminalSaysIt) {
  struct Case {
    const char* reply;
    std::optional<PixelSize> limit;
  };
  const Case cases[] = {{"?2;0;1000;1000", PixelSize{1000, 1000}},
                        {"?2;0;800;500", PixelSize{800, 500}},
                        {"?1;3;0", std::nullopt},  // mlterm: colour registers only
                        {"?2;3;0", std::nullopt},
                        {"?2;0;0;500", std::nullopt},
                        {"?2;0;800", std::nullopt},
                        {"?2;0;9999999;500", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(SixelLimit(c.reply), c.limit) << c.reply;
}

TEST(GraphicsMode, TheSettingThenTheEnvironmentThenTheTerminalDecide) {
  HeadlessBackend backend;
  SetBackend(&backend);
  backend.device_attributes = "?63;1;4";
  struct Case {
    std::initializer_list<std::string> env;
    bool ok;
    ImageMode mode;
    int queries;
  };
  const Case cases[] = {
      {{"TERM=xterm", "MORVEK_GRAPHICS=symbols"}, true, ImageMode::kSymbols, 0},
      {{"TERM=xterm", "MORVEK_GRAPHICS=kitty"}, true, ImageMode::kKitty, 0},
      {{"TERM=xterm", "MORVEK_GRAPHICS=pixels"}, false, ImageMode::kSymbols, 0},
      {{"TERM=xterm-kitty"}, true, ImageMode::kKitty, 0},
      {{"TERM=xterm", "TERM_PROGRAM=iTerm.app"}, true, ImageMode::kIterm2, 0},
      {{"TERM=xterm"}, true, ImageMode::kSixel, 1},
  };
  for (const Case& c : cases) {
    ScopedEnvironment env(c.env);
    backend.attribute_queries = 0;
    GraphicsChoice choice = ChooseGraphics();
    EXPECT_EQ(choice.ok, c.ok) << *c.env.begin() << " " << *(c.env.end() - 1);
    if (c.ok) EXPECT_EQ(choice.mode, c.mode) << *(c.env.end() - 1);
    else EXPECT_EQ(choice.error, "MORVEK_GRAPHICS is kitty, iterm2, sixel or symbols");
    EXPECT_EQ(backend.attribute_queries, c.queries) << *(c.env.end() - 1);
  }
  backend.device_attributes = "?1;2";
  {
    ScopedEnvironment env({"TERM=tmux-256color"});
    EXPECT_EQ(ChooseGraphics().mode, ImageMode::kSymbols);
  }
  SetBackend(nullptr);
}

}  // namespace
}  // namespace morv
