// F8's help window: its texts where they stand, its colours in each screen
// mode, and only Esc leaving it.
#include "editor/help_screen.h"

#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

using HelpScreenTest = EditorTest;

TEST_F(HelpScreenTest, TextsPositionsAndColoursInEachScreenMode) {
  // Column and row count from 1 and give the text's first cell, the only one of it whose colours
  // are compared.
  struct Text {
    int col, row;
    std::string text;  // UTF-8
    bool title, dim;
  };
  const Text texts[] = {
      {9, 4, " HELP ", true, false},
      {9, 5, "F1......Toggle ENLARGED, CONDENSED, UNDERLINED & NORMAL Modes.", false, false},
      {17, 6, "(This will only work if the", false, true},
      {18, 7, "line length will permit it.)", false, true},
      {9, 8, "F2......Use Different LABEL List.", false, false},
      {9, 9, "F3......Repeat Last Line.", false, false},
      {9, 10, "F4......Blank Label.", false, false},
      {9, 11, "ALT-G...Toggle Graphic Mode", false, false},
      {9, 12, "ALT-S...Toggle Window Sound", false, false},
      {9, 13, "CTRL-G..Show Current Graphic", false, false},
      {49, 7, "F5....Print Label(s)", false, false},
      {49, 8, "F6....Clear Line/Label", false, false},
      {49, 9, "F7....Justification", false, false},
      {49, 10, "F8....<<This Screen>>", false, false},
      {49, 11, "F9....Save/Load Label", false, false},
      {49, 12, "F10...Exit to Dos", false, false},
      {7, 14, "──────────────────────────", false, false},
      {33, 14, " Movement Keys ", true, false},
      {48, 14, "───────────────────────────", false, false},
      {9, 15, "PgDn....Bottom Line", false, false},
      {9, 16, "Ins.....Insert Mode", false, false},
      {9, 17, "↑↓→←....Move Cursor", false, false},
      {9, 18, "Home....Beginning of Line", false, false},
      {40, 15, "PgUp...Top Line", false, false},
      {40, 16, "Del....Delete to Right of Cursor", false, false},
      {40, 17, "←-.....Delete to Left of Cursor", false, false},
      {40, 18, "End....End Of Line", false, false},
      {25, 20, " PRESS <ESC> TO RETURN TO MORVEK ", true, false},
  };
  struct Mode {
    int screen_mode, bg, title_bg;
  };
  // Only mode 1 sets a title off from the body by its background; in modes 2 and 0 both are black.
  for (Mode m : {Mode{1, kBlue, kRed}, Mode{2, kBlack, kBlack}, Mode{0, kBlack, kBlack}}) {
    SCOPED_TRACE(m.screen_mode);
    ResetMorvek();
    // Row 5 lies under the window, so these yellow-on-green cells show in the last check whether
    // the covered screen comes back with its colours.
    PutText(1, 5, kYellow, kGreen, std::string(80, 'e'));
    const ScreenBuffer before = TheScreen();
    // The backend outlives each pass, so without this the second one would count 14 screens
    // instead of 7.
    backend.seen.clear();
    // Esc goes last: had an earlier key closed the window, the rest would still be in the queue
    // when ShowHelp returns.
    for (int k : std::initializer_list<int>{'x', kF1, kEnter, kUp, TypedChar(130), kAltD, kEsc}) backend.Push(k);
    ShowHelp(m.screen_mode);
    EXPECT_TRUE(backend.keys.empty());
    // Every key before Esc left the window as it was.
    ASSERT_EQ(backend.seen.size(), 7u);
    for (const ScreenBuffer& s : backend.seen) EXPECT_EQ(s, backend.seen[0]);
    const ScreenBuffer& s = backend.seen[0];
    for (const Text& t : texts) {
      // Converted first because one cell is one CP437 byte: the 26 line characters at column 7
      // take 78 bytes in UTF-8, and that size would read far past them.
      std::string cp437 = Utf8ToCp437(t.text);
      EXPECT_EQ(s.Text(t.col, t.row, static_cast<int>(cp437.size())), cp437) << t.text;
      EXPECT_EQ(s.At(t.col, t.row).fg, t.dim ? kLightGrey : kWhite) << t.text;
      EXPECT_EQ(s.At(t.col, t.row).bg, t.title ? m.title_bg : m.bg) << t.text;
    }
    EXPECT_EQ(Cp437ToUtf8(s.Text(6, 4, 3)), "┌──");
    // The two corners put the frame at columns 6 to 76 and rows 4 to 20, which leaves column 5 to
    // the shadow.
    EXPECT_EQ(Cp437ToUtf8(s.Text(74, 20, 3)), "──┘");
    // Row 19 holds none of the texts, so this shows that the background is filled between them
    // too.
    EXPECT_EQ(s.At(40, 19).bg, m.bg);
    EXPECT_EQ(s.At(5, 10).fg, kDarkGrey);  // the shadow
    EXPECT_EQ(TheScreen(), before);
  }
}

}  // namespace
}  // namespace morv
