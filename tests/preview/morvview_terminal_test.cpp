// morvview in the terminal: its keys, the page at its true proportions, and
// the built program under tmux (symbols) and in an xterm with sixel
// graphics, where the screenshot must hold the label's dots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/render/printer_stream.h"
#include "common/render/sheet_pages.h"
#include "common/sheets/sheet_template.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"
#include "preview/terminal_view.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"
#include "tests/terminal/tmux_session.h"
#include "tests/terminal/xterm_session.h"

namespace morv {
namespace {

TEST(MorvviewKeys, StepThroughTheLabels) {
  struct Case {
    int key;
    std::size_t from, to;
  };
  const Case cases[] = {{kRight, 0, 1}, {kPgDn, 1, 2}, {' ', 2, 2},  {kLeft, 2, 1}, {kUp, 0, 0},
                        {kEnd, 0, 2},   {kHome, 2, 0}, {kEsc, 1, 3}, {'q', 0, 3},  {'x', 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(StepLabel(c.key, c.from, 3), c.to) << c.key << " from " << c.from;
}

LabelPage PageWithDots(int width, int height, std::initializer_list<std::pair<int, int>> dots) {
  LabelPage page{width, height, {}};
  page.bits.assign(static_cast<std::size_t>(page.Stride() * height), 0);
  for (auto [x, y] : dots) page.bits[static_cast<std::size_t>(y * page.Stride() + x / 8)] |= 0x80 >> (x % 8);
  return page;
}

TEST(MorvviewFrame, EachDotThreePixelsWideAndFiveHigh) {
  const LabelPage page = PageWithDots(10, 4, {{0, 0}, {9, 3}, {4, 1}});
  const Framebuffer frame = LabelFrame(page);
  ASSERT_EQ(frame.width(), 30);
  ASSERT_EQ(frame.height(), 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      EXPECT_EQ(frame.Pixel(x, y), page.Dot(x / 3, y / 5) ? kBlack : kWhite) << x << "," << y;
}

// A sheet at the paper's proportions: each label's dots in its own cell,
// across then down, the cells outlined, nothing black elsewhere.
TEST(MorvviewFrame, ASheetShowsEachLabelInItsCell) {
  SheetPlan plan;
  std::string why;
  ASSERT_TRUE(FindSheet("Avery L7160", plan.sheet, why)) << why;
  plan.outlines = true;
  const std::string bytes = "HELLO\r\n\x1B\x02\nWORLD\r\n\x1B\x02\nAGAIN\r\n\x1B\x02\n";
  const LabelPages pages(bytes, kLabelLineDots);
  const SheetPageSet sheets(plan, Look::kDots, {{&pages, 0}, {&pages, 1}, {&pages, 2}}, 0);
  ASSERT_EQ(sheets.size(), 1u);
  const Framebuffer frame = SheetFrame(sheets, 0);
  EXPECT_LE(int64_t{frame.width()} * frame.height(), kLargestLabelFrame);
  EXPECT_NEAR(static_cast<double>(frame.width()) / frame.height(), plan.sheet.paper_width / plan.sheet.paper_height, 0.01);
  const double scale = frame.width() / plan.sheet.paper_width;
  const std::vector<SheetArea> cells = SheetCells(plan.sheet);
  std::vector<int> black(cells.size());
  int outside = 0, grey = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      grey += frame.Pixel(x, y) == kLightGrey;
      if (frame.Pixel(x, y) != kBlack) continue;
      const auto in = std::find_if(cells.begin(), cells.end(), [&](const SheetArea& c) {
        return x >= c.x * scale && x < (c.x + c.width) * scale && y >= c.y * scale && y < (c.y + c.height) * scale;
      });
      if (in == cells.end()) ++outside;
      else ++black[static_cast<std::size_t>(in - cells.begin())];
    }
  EXPECT_EQ(outside, 0);
  for (std::size_t c = 0; c < cells.size(); ++c) EXPECT_EQ(black[c] > 0, c < 3) << "cell " << c + 1;
  EXPECT_GT(grey, 0) << "the cells outlined";
}

TEST(MorvviewFrame, ALongPageIsDrawnSmallerInItsProportionsKeepingItsDots) {
  // 8 inches wide and 40 high, one dot in the middle.
  const LabelPage page = PageWithDots(960, 2880, {{480, 1440}});
  const Framebuffer frame = LabelFrame(page);
  EXPECT_LE(int64_t{frame.width()} * frame.height(), kLargestLabelFrame);
  EXPECT_NEAR(static_cast<double>(frame.width()) / frame.height(), (960.0 * 3) / (2880.0 * 5), 0.01);
  int black = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) black += frame.Pixel(x, y) == kBlack;
  // A dot is still a little over a pixel wide and two high.
  EXPECT_GE(black, 1);
  EXPECT_LE(black, 2 * 3);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(MorvviewTerminal, ShowsEachLabelAndLeavesTheTerminalAsItWas) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteFile(dir.path() / "LPT1.PRN", "\x1B@HELLO\r\n\r\n\x1B\x02\n\nWORLD\r\n\x0E" "BIG\x12\r\n\x1B\x02\n\x07");
  // The shell stays after morvview so the terminal it leaves can be read.
  TmuxSession tmux(MORV_BIN_DIR "/morvview LPT1.PRN; echo \"exit code $?\"; sleep 30", {.dir = dir.path().string()});
  ASSERT_TRUE(tmux.WaitFor("LPT1.PRN  label 1 of 2  1 unknown code skipped  (arrows step, Esc leaves)"));
  // The page in block symbols above the status line.
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.substr(0, screen.find("LPT1.PRN")).find("\xE2\x96"), std::string::npos) << screen;
  tmux.Keys({"Right"});
  EXPECT_TRUE(tmux.WaitFor("label 2 of 2"));
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("exit code 0"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
}

TEST(MorvviewTerminal, CtrlZAndFgAtAShellBringTheLabelBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteFile(dir.path() / "LPT1.PRN", "\x1B@HELLO\r\n\r\n\x1B\x02\n\n");
  TmuxSession tmux("PS1='jobs$ ' exec bash --norc --noprofile -i", {.dir = dir.path().string()});
  ASSERT_TRUE(tmux.WaitFor("jobs$"));
  tmux.Type(MORV_BIN_DIR "/morvview LPT1.PRN\n");
  ASSERT_TRUE(tmux.WaitFor("label 1 of 1"));
  const std::string shown = tmux.Screen(true);
  tmux.Keys({"C-z"});
  ASSERT_TRUE(tmux.WaitFor("Stopped"));
  tmux.Type("fg\n");
  // The image went with the terminal: it goes out again, as it was.
  EXPECT_TRUE(WaitUntil([&] { return tmux.Screen(true) == shown; })) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("jobs$"));
}

// A label as morvek prints it with a picture: 4/72-inch passes of 88
// bit-image columns, the dots of four rows in the low four bits, a text
// row on pass 1, then five line feeds.
std::string PictureLabel() {
  auto black = [](int r, int c) { return r > 1 && r < 50 && c > 1 && c < 86 && ((r / 2 + c / 3) % 2 == 0 || r == c); };
  std::string out = "\x1B\x41\x04\x1B\x32\r";
  for (int pass = 0; pass < 13; ++pass) {
    if (pass == 1) out += "        LOGO\r";
    out += std::string("\x1B\x4C\x58\x00", 4);
    for (int c = 0; c < 88; ++c) {
      int v = 0;
      for (int k = 0; k < 4; ++k) v |= black(4 * pass + k, c) ? 8 >> k : 0;
      out += static_cast<char>(v);
    }
    out += "\r\n";
  }
  return out + "\n\n\n\n\n\r";
}

TEST(MorvviewTerminal, AnXtermWithSixelShowsTheLabelsDotsAtTheirProportions) {
  if (!XtermSession::Available()) GTEST_SKIP() << "no Xvfb, xterm, xdotool, xwd or convert";
  ScratchDir dir;
  const std::string stream = PictureLabel();
  WriteFile(dir.path() / "LPT1.PRN", stream);
  const Paper paper = RenderPrinterStream(stream);
  const LabelCuts cuts = CutLabels(paper);
  ASSERT_EQ(cuts.size(), 1u);
  const LabelPage page = MakeLabelPage(paper, cuts, 0);
  // 10 x 20 cells: 800 x 460 pixels above the status line, room for the
  // page at 3 x 5 pixels a dot.
  ASSERT_LE(page.width * 3, 800);
  ASSERT_LE(page.height * 5, 460);
  XtermSession x({"-ti", "vt340", "-fn", "10x20"},
                 "cd '" + dir.path().string() + "' && exec " MORV_BIN_DIR "/morvview LPT1.PRN");
  ASSERT_TRUE(x.started());
  Screenshot shot;
  std::pair<int, int> at{-1, -1};
  ASSERT_TRUE(WaitUntil(
      [&] {
        shot = x.TakeScreenshot();
        return shot.width > 0 && (at = shot.FindWhiteRun(page.width * 3)).first >= 0;
      },
      10000, 200))
      << "no page on the screen";
  int wrong = 0, black = 0;
  for (int y = 0; y < page.height; ++y)
    for (int c = 0; c < page.width; ++c) {
      // The middle of the dot's 3 x 5 pixels; the page's top row is white.
      const bool dark = shot.Black(at.first + 3 * c + 1, at.second + 5 * y + 2);
      wrong += dark != page.Dot(c, y);
      black += dark;
    }
  EXPECT_GT(black, 1000) << "the picture's and the text's dots";
  EXPECT_EQ(wrong, 0) << "the page of " << page.width << " x " << page.height << " dots at " << at.first << ","
                      << at.second;
  x.Keys({"Escape"});
}

}  // namespace
}  // namespace morv
