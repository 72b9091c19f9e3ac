// Pictures in real terminals: morvek under tmux (symbols), on a pseudo-
// terminal (symbols with the words as text, in UTF-8 and ASCII), and in an
// xterm with sixel graphics under Xvfb, where the screenshot must hold the
// picture's dots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "common/list/list_file.h"
#include "common/list/picture_library.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/sixel_decode.h"
#include "tests/common/terminal_screen.h"
#include "tests/common/wait_until.h"
#include "tests/editor/morvek_tmux.h"
#include "tests/terminal/pty_session.h"
#include "tests/terminal/tmux_session.h"
#include "tests/terminal/xterm_session.h"

namespace morv {
namespace {

void CopyStandardLibrary(const std::filesystem::path& dir) {
  for (const char* f : {"STANDARD.SHP", "STANDARD.SDR"})
    std::filesystem::copy_file(std::filesystem::path(MORV_LIBRARY_DIR) / f, dir / f);
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, std::size_t at, std::size_t n) {
  return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
}

TEST(PictureTerminal, AltGChoosesAPictureUnderTmux) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  CopyStandardLibrary(dir.path());
  TmuxSession tmux(MORV_BIN_DIR "/morvek; echo \"exit code $?\"; sleep 30",
                   {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
  ASSERT_TRUE(tmux.WaitFor("Change Anything ?"));  // the first start's setup screen
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  tmux.Keys({"M-g"});
  ASSERT_TRUE(tmux.WaitFor("STANDARD"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Choose the Picture you want Loaded"));
  ASSERT_TRUE(tmux.WaitFor("Envelope"));
  tmux.Keys({"Down", "Down", "Down"});  // the row of "House", picture 2
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Choose the Picture", 5000, false));
  // The chooser in symbols, over the whole window.
  std::string chooser = tmux.Screen();
  EXPECT_EQ(std::count(chooser.begin(), chooser.end(), '\n'), 25);
  EXPECT_NE(chooser.find("▀"), std::string::npos);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  EXPECT_NE(tmux.Line(17).find("│ G │"), std::string::npos);
  EXPECT_NE(tmux.Screen(true).find("\x1b[30m\x1b[42m G "), std::string::npos) << "G indicator black on green";
  // Ctrl-G shows the picture until a key, then the editor is back whole.
  std::string editor = tmux.Screen();
  tmux.Keys({"C-g"});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help", 5000, false));
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  EXPECT_EQ(tmux.Screen().substr(tmux.Screen().find("LINE  MODE")), editor.substr(editor.find("LINE  MODE")));
  ASSERT_TRUE(SaveLabel(tmux, "house"));
  ASSERT_TRUE(QuitMorvek(tmux));

  std::vector<uint8_t> list = FileBytes(dir.path() / "MORVEK.LST");
  std::vector<uint8_t> library = FileBytes(dir.path() / "STANDARD.SHP");
  ASSERT_EQ(list.size(), 894u * 1001);
  EXPECT_EQ(list[kRecordSize + kGraphicFlagOffset], 1);
  EXPECT_EQ(Slice(list, kRecordSize + kPictureOffset, kPictureSize), Slice(library, 2 * kPictureSize, kPictureSize));
}

// morvek on its first start, through the setup screen and Alt-G to the
// chooser on STANDARD's picture 2, "House".
void ChooseHouse(PtySession& pty) {
  ASSERT_NE(pty.WaitFor("Change Anything ?"), std::string::npos);
  pty.Send("\r");
  ASSERT_NE(pty.WaitFor("Press F8 For Help"), std::string::npos);
  pty.Send("\x1bg");
  ASSERT_NE(pty.WaitFor("STANDARD"), std::string::npos);
  ASSERT_TRUE(pty.WaitQuiet());
  pty.Send("\r");
  ASSERT_NE(pty.WaitFor("Choose the Picture"), std::string::npos);
  ASSERT_TRUE(pty.WaitQuiet());
  pty.Send("\x1b[B\x1b[B\x1b[B\r");
}

// What the terminal shows of the graphics screen that went out last: from
// its clearing of the window on.
TerminalScreen LastGraphicsScreen(const std::string& output) {
  TerminalScreen screen(80, 25);
  const std::size_t cleared = output.rfind("\x1B[2J");
  if (cleared != std::string::npos) screen.Feed(output.substr(cleared));
  return screen;
}

TEST(PictureTerminal, InSymbolsTheWordsAreTextAtTheirRowsInEveryLocale) {
  struct Case {
    const char* lang;
    bool utf8;
  };
  for (const Case& c : {Case{"C.UTF-8", true}, Case{"C", false}}) {
    SCOPED_TRACE(c.lang);
    ScratchDir dir;
    CopyStandardLibrary(dir.path());
    PtySession pty("exec " MORV_BIN_DIR "/morvek",
                   {.dir = dir.path(),
                    .env = {{"LANG", c.lang}, {"TERM", "xterm"}, {"MORVEK_GRAPHICS", "symbols"},
                            {"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
    ASSERT_NO_FATAL_FAILURE(ChooseHouse(pty));
    ASSERT_NE(pty.WaitFor("[ENTER] when Graphic is OK"), std::string::npos);
    ASSERT_TRUE(pty.WaitQuiet());
    {
      const TerminalScreen chooser = LastGraphicsScreen(pty.Output());
      const int title = chooser.RowOf("MORVEK GRAPHICS CHOOSER"), last = chooser.RowOf("Press <- Last"),
                next = chooser.RowOf("      -> Next"), enter = chooser.RowOf("[ENTER] when Graphic is OK"),
                name = chooser.RowOf("House");
      EXPECT_GE(title, 0);
      EXPECT_LT(title, last);
      EXPECT_LT(last, next);
      EXPECT_LT(next, enter);
      EXPECT_LT(enter, name);
      EXPECT_EQ(chooser.Find(last, "Press"), chooser.Find(enter, "[ENTER]")) << "the lines one under another";
    }
    const std::size_t chosen = pty.OutputSize();
    pty.Send("\r");
    ASSERT_NE(pty.WaitFor("Press F8 For Help", chosen), std::string::npos);
    ASSERT_TRUE(pty.WaitQuiet());
    const std::size_t before = pty.OutputSize();
    pty.Send("\x07");  // Ctrl-G
    ASSERT_NE(pty.WaitFor("Press any key to Return", before), std::string::npos);
    ASSERT_TRUE(pty.WaitQuiet());
    {
      const TerminalScreen shown = LastGraphicsScreen(pty.Output());
      const int row = shown.RowOf("Press any key to Return");
      EXPECT_GT(row, 12) << "below the picture";
      // The picture above it takes most of the window.
      int cells = 0;
      for (int r = 0; r < row; ++r)
        for (int col = 0; col < 80; ++col) cells += shown.At(col, r).bg != 0 || shown.At(col, r).ch != " ";
      EXPECT_GT(cells, 60 * 12);
    }
    const std::size_t shown_at = pty.OutputSize();
    pty.Send("x");
    ASSERT_NE(pty.WaitFor("Press F8 For Help", shown_at), std::string::npos);
    pty.Send("\x1b[21~Y");  // F10, Y
    EXPECT_EQ(pty.WaitExit(), 0);
    const std::string out = pty.Output();
    EXPECT_FALSE(std::regex_search(out, std::regex("\x1B\\[[0-9;]*\\b(9[0-7]|10[0-7])[;m]")))
        << "no bright colour codes to a type of 8 colours";
    if (!c.utf8) {
      EXPECT_EQ(std::count_if(out.begin(), out.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }), 0);
    }
  }
}

TEST(PictureTerminal, TheSixelChooserStaysWithinWhatTheTerminalSays) {
  // The test answers as the terminal: its device attributes, and to the
  // graphics attributes query its largest image, or that it cannot say.
  struct Case {
    const char* what;
    int cols, rows, cell_width, cell_height;
    std::string answer;
    int width, height;  // of the image
  };
  const Case cases[] = {
      {"xterm -ti vt340 in 1284 x 1001 pixels, its largest image 1000 x 1000", 214, 77, 6, 13,
       "\x1B[?2;0;1000;1000S", 1000, 960},
      {"mlterm's window of 640 x 494, 5 pixels short above the last row", 80, 26, 8, 19, "\x1B[?1;3;0S", 640, 475},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    CopyStandardLibrary(dir.path());
    PtySession pty("exec " MORV_BIN_DIR "/morvek",
                   {.dir = dir.path(),
                    .env = {{"TERM", "xterm"}, {"MORVEK_GRAPHICS", "sixel"}, {"MORVEK_SOUND", "off"},
                            {"MORVEK_PRINTER", "file:/dev/null"}},
                    .cols = c.cols, .rows = c.rows, .cell_width = c.cell_width, .cell_height = c.cell_height});
    ASSERT_NO_FATAL_FAILURE(ChooseHouse(pty));
    const std::size_t asked = pty.WaitFor("\x1B[?2;1;0S\x1B[c");
    ASSERT_NE(asked, std::string::npos);
    pty.Send(c.answer + "\x1B[?63;1;4c");
    const std::size_t image = pty.WaitFor("\x1BP", asked);
    ASSERT_NE(image, std::string::npos);
    ASSERT_NE(pty.WaitFor("\x1B\\", image), std::string::npos);
    ASSERT_TRUE(pty.WaitQuiet());
    const std::string out = pty.Output();
    const Decoded d = DecodeSixel(out.substr(image, out.find("\x1B\\", image) + 2 - image));
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    pty.Send("\r");
    ASSERT_TRUE(pty.WaitQuiet());
    pty.Send("\x1b[21~Y");
    EXPECT_EQ(pty.WaitExit(), 0);
  }
}

// One picture of single dots in a pattern no text makes: its top and
// bottom rows white, so the screenshot shows its row 0 as a white run of
// exactly 88 pixels.
PictureImage DotPattern() {
  PictureImage p{};
  for (int r = 2; r < 50; ++r)
    for (int c = 2; c < 86; ++c) SetPictureDot(p, r, c, (r / 2 + c / 3) % 2 == 0 || r == c);
  return p;
}

TEST(PictureTerminal, TheChooserShowsThePictureInPixelsInAnXtermWithSixel) {
  if (!XtermSession::Available()) GTEST_SKIP() << "no Xvfb, xterm, xdotool, xwd or convert";
  ScratchDir dir;
  std::filesystem::current_path(dir.path());
  std::vector<PictureImage> pictures = {DotPattern()};
  std::vector<std::string> names = {"Dots"};
  LibraryProblem problem;
  ASSERT_TRUE(WriteLibrary("DOTS", pictures, names, problem));
  // 10 x 20 cells: 800 x 480 pixels above the last row, room for the
  // whole graphics screen at its own size.
  XtermSession x({"-ti", "vt340", "-fn", "10x20"},
                 "cd '" + dir.path().string() + "' && MORVEK_SOUND=off MORVEK_PRINTER=file:/dev/null exec " MORV_BIN_DIR
                 "/morvek");
  ASSERT_TRUE(x.started());
  ASSERT_NE(x.WaitFor("Change Anything ?"), std::string::npos) << "morvek did not start";
  x.Keys({"Return"});  // the first start's setup screen: nothing to change
  ASSERT_NE(x.WaitFor("Press F8 For Help"), std::string::npos) << "no editor";
  x.Keys({"alt+g", "Return", "Down", "Return"});  // DOTS, its picture 0
  Screenshot shot;
  std::pair<int, int> at{-1, -1};
  ASSERT_TRUE(WaitUntil(
      [&] {
        shot = x.TakeScreenshot();
        return shot.width > 0 && (at = shot.FindWhiteRun(kPictureWidth)).first >= 0;
      },
      10000, 200))
      << "no picture on the screen";
  int wrong = 0;
  for (int r = 0; r < kPictureHeight; ++r)
    for (int c = 0; c < kPictureWidth; ++c) {
      wrong += shot.Black(at.first + c, at.second + r) != PictureDot(pictures[0], r, c);
    }
  EXPECT_EQ(wrong, 0) << "the picture's 88 x 52 dots, one pixel each, at " << at.first << "," << at.second;
  x.Keys({"Return", "F10", "y"});
}

}  // namespace
}  // namespace morv
