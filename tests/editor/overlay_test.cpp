// The background behind the editor and the screens left at exit.
#include "editor/overlay.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/text/text.h"
#include "editor/start_up.h"
#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

// These tests set up global state (the screen, the list's settings, the backend and its keys,
// MORVEK.ANS in the current directory), then call ShowOverlay or ShowAnsiFile, or run a whole
// session with RunMorvek, and compare the cells of TheScreen(). That state outlives a call, so the
// loops over settings, key timings and exits start each case with ResetMorvek, and files and keys
// must be in place before the call that uses them.
class OverlayTest : public EditorTest {
 protected:
  static void WritePicture(const std::string& bytes) { std::ofstream("MORVEK.ANS", std::ios::binary) << bytes; }
  static bool Shaded(const ScreenBuffer& s) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c)
        if (s.At(c, r) != Cell{176, kLightGrey, kBlack}) return false;
    return true;
  }
};

TEST_F(OverlayTest, TheBackgroundForEachSetting) {
  enum Shows { kNothing, kShade, kPicture };
  struct Case {
    int overlay;
    bool ansi, file;
    Shows shows;
  };
  // Setting 1 draws the picture only with both ansi and the file: without the file it falls back
  // to the shade, without ansi it draws nothing. Setting 2 shades either way.
  const Case cases[] = {
      {0, true, true, kNothing},  {0, false, false, kNothing}, {1, true, true, kPicture},
      {1, true, false, kShade},   {1, false, true, kNothing},  {2, true, true, kShade},
      {2, false, false, kShade},
  };
  backend.idle_polls_per_key = 1000000;  // no key comes while a picture is drawn
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.overlay << c.ansi << c.file);
    ResetMorvek();
    std::filesystem::remove("MORVEK.ANS");
    // The escape codes put the text at row 2, column 3 in bright yellow on blue, hence the checks
    // at (3, 2), column first.
    if (c.file) WritePicture("\x1b[2;3H\x1b[1;33;44mPICTURE");
    // With text on the screen, a cleared screen cannot pass for an untouched one.
    PutText(1, 1, kWhite, kBlack, "as found");
    const ScreenBuffer found = TheScreen();
    List().Settings.OverlayScreen = c.overlay;
    backend.ansi_loaded = c.ansi;
    ShowOverlay();
    const ScreenBuffer& s = TheScreen();
    EXPECT_EQ(s == found, c.shows == kNothing);
    EXPECT_EQ(Shaded(s), c.shows == kShade);
    EXPECT_EQ(s.Text(3, 2, 7) == "PICTURE", c.shows == kPicture);
    if (c.shows == kPicture) {
      EXPECT_EQ(s.At(3, 2), (Cell{'P', kYellow, kBlue}));
    }
    EXPECT_EQ(Overlay().Drawn, c.shows != kNothing);
    // Saved as screen 5.
    ScreenBuffer drawn = s;
    // Blanked first, so the match below can come only from what RestoreScreen brings back.
    TheScreen() = ScreenBuffer{};
    RestoreScreen(5);
    EXPECT_EQ(TheScreen(), drawn);
  }
}

TEST_F(OverlayTest, NothingAfterCtrlZIsShown) {
  backend.idle_polls_per_key = 1000000;
  // The bytes after \x1a end in a clear-screen code: if they were obeyed, AB and CD would be gone
  // too.
  WritePicture("AB\r\nCD\x1a" "SAUCE00 title\x1b[2J");
  ShowAnsiFile("MORVEK.ANS");
  EXPECT_EQ(Row(1, 1, 3), "AB ");
  EXPECT_EQ(Row(2, 1, 3), "CD ");
  EXPECT_EQ(Row(3), std::string(80, ' '));
}

TEST_F(OverlayTest, AKeyStopsTheDrawingAndIsDropped) {
  std::string picture;
  for (int i = 1; i <= 10; ++i) picture += "Line " + std::to_string(i) + "\r\n";
  // A row of 200 characters without a line end counts as rows of 80.
  picture += std::string(200, 'w');
  WritePicture(picture);
  struct Case {
    int polls;  // before the key comes
    int rows;   // drawn by then
  };
  // The 200 characters fill rows 11 and 12 and half of row 13, so 12 polls leave row 13 blank.
  for (Case c : {Case{0, 0}, Case{3, 3}, Case{12, 12}}) {
    ResetMorvek();
    backend.idle_polls_per_key = c.polls;
    backend.Push('q');
    ShowAnsiFile("MORVEK.ANS");
    EXPECT_TRUE(backend.keys.empty());
    for (int r = 1; r <= 13; ++r) EXPECT_EQ(TheScreen().At(1, r).ch != ' ', r <= c.rows) << c.polls << " row " << r;
  }
}

// Refused at once, with its name: a FIFO would hold the start.
TEST_F(OverlayTest, APictureThatIsNoFileEndsTheStart) {
  List().Settings.OverlayScreen = 1;
  for (auto [make, said] : {std::pair<void (*)(), const char*>{[] { std::filesystem::create_directory("morvek.ans"); },
                                                               "morvek.ans is not a file (a directory)"},
                            {[] { mkfifo("morvek.ans", 0666); }, "morvek.ans is not a file (a FIFO)"}}) {
    // The directory of the first pass would keep mkfifo from making its FIFO under the same name.
    std::filesystem::remove_all("morvek.ans");
    make();
    try {
      ShowOverlay();
      ADD_FAILURE() << "no stop";
    } catch (const RunErrorStop& stop) {
      EXPECT_EQ(stop.code, 1);
      EXPECT_EQ(stop.detail, said);
    }
  }
}

TEST_F(OverlayTest, TheScreenLeftAtExit) {
  struct Case {
    uint8_t overlay, erase;
    bool stays;
  };
  for (Case c : {Case{0, 1, true}, Case{0, 0, false}, Case{2, 0, true}}) {
    SCOPED_TRACE(::testing::Message() << int{c.overlay} << int{c.erase});
    ResetMorvek();
    // The third and fifth values are the overlay and erase settings of the case.
    MakeDefaultList({5, 1, c.overlay, 0, c.erase, 1, 1, 1, 8, 0});
    backend.Push(kF10);
    backend.Push('Y');
    RunMorvek({});
    EXPECT_EQ(EndScreenStays(), c.stays);
    const ScreenBuffer& s = TheScreen();
    EXPECT_EQ(s.cursor_shape, CursorShape::kNormal);
    if (c.erase) {
      const std::pair<int, std::string> rows[] = {
          {1, "Thank You For Using Morvek v8.4"},
          {3, "If You Find This Program Useful, Please Consider a Small Donation,"},
          {4, "Or If You Have Any Bug Reports, Write To:"},
          {6, "    The Morvek Developers"},
          {7, "    Issue tracker of the morvek label suite"},
          {8, "    (how to report: README.md, \"Bug reports\")"},
      };
      // i moves on only when its row is reached, so rows[] must stay in ascending order; every row
      // not listed, such as 2 and 5, must be blank.
      for (int r = 1, i = 0; r <= kRows; ++r) {
        bool text = i < 6 && rows[i].first == r;
        EXPECT_EQ(Row(r), PadRight(text ? rows[i++].second : "", 80, ' ')) << r;
      }
      EXPECT_EQ(s.At(1, 1).fg, kYellow);
      EXPECT_EQ(s.At(1, 3).fg, kCyan);
      EXPECT_EQ(s.At(5, 6).fg, kWhite);
      EXPECT_EQ(s.At(1, 2).fg, kLightGrey);  // cleared in low intensity
      EXPECT_EQ(s.cursor_row, 10);
    } else {
      // Without the erase, the shade is still there for setting 2 and absent for 0.
      EXPECT_EQ(Shaded(s), c.overlay == 2);
      EXPECT_EQ(s.cursor_row, 23);
    }
    EXPECT_EQ(s.cursor_col, 1);
  }
}

}  // namespace
}  // namespace morv
