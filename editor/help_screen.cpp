/*
 * Shows the help window over the current screen and holds it there until Esc is pressed. The
 * window and its dividing rule are drawn first, then the table's rows and the captions over them,
 * so the order of the drawing calls matters.
 */
#include "editor/help_screen.h"

#include <string>

#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"

namespace morv {
namespace {

struct HelpText {
  int col, row, fg;
  const char* text;
};

// Positions are screen coordinates, not offsets in the window, so moving the window means changing
// every row here. Text must end by column 75, inside the right border at 76: the F1 line starts at
// 9 and its 62 characters end at 70.
constexpr HelpText kCommands[] = {
    {9, 5, kWhite, "F1......Toggle ENLARGED, CONDENSED, UNDERLINED & NORMAL Modes."},
    {17, 6, kLightGrey, "(This will only work if the"},
    {18, 7, kLightGrey, "line length will permit it.)"},
    {9, 8, kWhite, "F2......Use Different LABEL List."},
    {9, 9, kWhite, "F3......Repeat Last Line."},
    {9, 10, kWhite, "F4......Blank Label."},
    {9, 11, kWhite, "ALT-G...Toggle Graphic Mode"},
    {9, 12, kWhite, "ALT-S...Toggle Window Sound"},
    {9, 13, kWhite, "CTRL-G..Show Current Graphic"},
    {49, 7, kWhite, "F5....Print Label(s)"},
    {49, 8, kWhite, "F6....Clear Line/Label"},
    {49, 9, kWhite, "F7....Justification"},
    {49, 10, kWhite, "F8....<<This Screen>>"},
    {49, 11, kWhite, "F9....Save/Load Label"},
    {49, 12, kWhite, "F10...Exit to Dos"},
    {9, 15, kWhite, "PgDn....Bottom Line"},
    {9, 16, kWhite, "Ins.....Insert Mode"},
    {9, 17, kWhite, "\x18\x19\x1a\x1b....Move Cursor"},
    {9, 18, kWhite, "Home....Beginning of Line"},
    {40, 15, kWhite, "PgUp...Top Line"},
    {40, 16, kWhite, "Del....Delete to Right of Cursor"},
    {40, 17, kWhite, "\x1b-.....Delete to Left of Cursor"},
    {40, 18, kWhite, "End....End Of Line"},
};

}  // namespace

void ShowHelp(int screen_mode) {
  // Only mode 1 gets colours; 0 and 2 both fall to black.
  const bool colour = screen_mode == 1;
  const int bg = colour ? kBlue : kBlack;
  const int title_bg = colour ? kRed : kBlack;
  OpenGrowWindow(6, 4, 76, 20, kWhite, bg, 6);
  HLine(7, 75, 14, kWhite, bg, 1);
  PutText(9, 4, kWhite, title_bg, " HELP ");
  for (const HelpText& t : kCommands) PutText(t.col, t.row, t.fg, bg, t.text);
  // Written after the rule on row 14, which would otherwise overwrite this caption.
  PutCentred(14, kWhite, title_bg, " Movement Keys ");
  PutBetween(7, 75, 20, kWhite, title_bg, " PRESS <ESC> TO RETURN TO MORVEK ");
  // Any other key is read and dropped.
  while (ReadKeyDirect() != kEsc) {
  }
  CloseWindow();
}

}  // namespace morv
