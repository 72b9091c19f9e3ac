// The framebuffer, its fonts and text, and its PNG file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/graphics/fonts.h"
#include "common/graphics/framebuffer.h"
#include "common/graphics/graphics_text.h"
#include "common/graphics/png_file.h"
#include "tests/common/png_pixels.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

// Draws into a Framebuffer, then judges the result from outside: by counting pixels, by the box
// that Drawn reports, or by decoding the written PNG. The helper here scans the whole frame for
// one colour, so a stray pixel anywhere changes the total. The font test draws nothing and reads
// the glyph tables directly.
int Count(const Framebuffer& f, uint8_t colour) {
  int n = 0;
  for (int y = 0; y < f.height(); ++y)
    for (int x = 0; x < f.width(); ++x) n += f.Pixel(x, y) == colour;
  return n;
}

TEST(Framebuffer, BarsAreClippedAndTheDrawnBoxGrows) {
  Framebuffer f;
  EXPECT_TRUE(f.Drawn().Empty());
  f.Bar(12, 8, 10, 5, 4);  // corners in any order
  // Both corners belong to the bar: x 10 to 12 is 3 columns and y 5 to 8 is 4 rows.
  EXPECT_EQ(Count(f, 4), 3 * 4);
  EXPECT_EQ(f.Drawn(), (PixelBox{10, 5, 12, 8}));
  f.Bar(630, 470, 700, 500, 15);  // runs off the screen
  // Only x 630 to 639 and y 470 to 479 are on the screen. The drawn box then spans both bars,
  // including the empty space between them.
  EXPECT_EQ(Count(f, 15), 10 * 10);
  EXPECT_EQ(f.Drawn(), (PixelBox{10, 5, 639, 479}));
  f.SetPixel(-1, 3, 15);
  f.SetPixel(640, 3, 15);
  // In a row-by-row array, x = -1 in row 3 would land on the last pixel of row 2, so reads need a
  // bounds check as well as writes.
  EXPECT_EQ(f.Pixel(-1, 3), 0);
  f.Clear();
  EXPECT_EQ(Count(f, 0), 640 * 480);
  EXPECT_TRUE(f.Drawn().Empty());
}

TEST(Fonts, EveryCharacterWithAShapeHasDots) {
  for (int c = 0; c < 256; ++c) {
    bool blank = c == 0 || c == ' ' || c == 255;
    bool any = false;
    for (int r = 0; r < 8; ++r) any |= kBitmapFont[c][r] != 0;
    // Compared both ways: a missing shape fails, and so does a stray dot in one of the three blank
    // codes.
    EXPECT_EQ(any, !blank) << "character " << c;
  }
  for (const StrokeFont* font : {&kSmallStrokeFont, &kSansSerifStrokeFont})
    for (int c = '!'; c <= '~'; ++c) EXPECT_GT(font->glyphs[c - kStrokeFirst].count, 0) << "character " << c;
}

TEST(GraphicsText, TextStaysInsideItsExtents) {
  struct Case {
    TextStyle style;
    int width, height;  // of "Hg", 0: only checked against the drawing
  };
  // Bitmap sizes are known exactly: two characters of 8 by 8 dots make 16 by 8, and size 3 makes
  // that 48 by 24.
  const Case cases[] = {
      {{FontKind::kBitmap, 0}, 16, 8},
      {{FontKind::kBitmap, 3}, 48, 24},
      {{FontKind::kSmall, 0}, 0, 0},
      {{FontKind::kSansSerif, 1}, 0, 0},
      {{FontKind::kSansSerif, 2}, 0, 0},
  };
  for (const Case& c : cases) {
    Framebuffer f;
    DrawText(f, 100, 200, "Hg", c.style, 14);
    int w = TextWidth("Hg", c.style), h = TextHeight("Hg", c.style);
    if (c.width) {
      EXPECT_EQ(w, c.width);
    }
    if (c.height) {
      EXPECT_EQ(h, c.height);
    }
    PixelBox box = f.Drawn();
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.x1, 100);
    EXPECT_GE(box.y1, 200);
    // The limit is one pixel generous: a width of 16 from x = 100 fills columns 100 to 115, but
    // 116 still passes.
    EXPECT_LE(box.x2, 100 + w);
    EXPECT_LE(box.y2, 200 + h);
    EXPECT_GT(box.Height(), h / 2) << "the g reaches down";
  }
  // A size factor scales a stroked font; a marked letter is drawn plain.
  EXPECT_NEAR(TextWidth("ab", {FontKind::kSmall, 2}), 2 * TextWidth("ab", {FontKind::kSmall, 1}), 1);
  EXPECT_EQ(TextWidth("\x82", {FontKind::kSmall, 0}), TextWidth("e", {FontKind::kSmall, 0}));
}

TEST(PngFile, HoldsTheFramesColours) {
  ScratchDir dir;
  Framebuffer f;
  for (int c = 0; c < 16; ++c) f.Bar(c * 40, 0, c * 40 + 39, 479, static_cast<uint8_t>(c));
  std::string error;
  ASSERT_TRUE(WritePng(f, "frame.png", error)) << error;
  EXPECT_FALSE(WritePng(f, "no/such/dir/frame.png", error));
  EXPECT_EQ(error, "No such file or directory");
  // What is no file is refused and left alone; a file cut short goes.
  std::filesystem::create_directory("dir.png");
  EXPECT_FALSE(WritePng(f, "dir.png", error));
  EXPECT_EQ(error, "not a file (a directory)");
  EXPECT_TRUE(std::filesystem::is_directory("dir.png"));
  if (std::filesystem::is_character_file("/dev/full")) {
    EXPECT_FALSE(WritePng(f, "/dev/full", error));
    EXPECT_EQ(error, "not a file (a device)");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
  // Past the file's buffer the disk refuses inside libpng, not at the
  // close, and says why; nothing is left, under its name or another.
  Framebuffer noise;
  std::minstd_rand random;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) noise.Bar(x, y, x, y, static_cast<uint8_t>(random() % 16));
  {
    const auto sigxfsz = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit small = before;
    small.rlim_cur = 16 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_FALSE(WritePng(noise, "noise.png", error));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, sigxfsz);
    EXPECT_EQ(error, "File too large");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);  // frame.png, dir.png

  PngPixels image = ReadPng("frame.png", PNG_FORMAT_RGB);
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 480u);
  // Light blue (9) in the tenth stripe, as 55 55 FF.
  const uint8_t* p = &image.pixels[(100 * 640 + 9 * 40 + 5) * 3];
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{0x55, 0x55, 0xFF}));
}

}  // namespace
}  // namespace morv
