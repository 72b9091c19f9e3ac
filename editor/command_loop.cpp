#include "editor/command_loop.h"

#include <string>

#include "common/run_error.h"
#include "common/text/text.h"
#include "common/toolkit/fields.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/edit_screen.h"
#include "editor/help_screen.h"
#include "editor/list_ops.h"
#include "editor/picture_commands.h"
#include "editor/print_runs.h"
#include "editor/save_load.h"
#include "editor/shell.h"

namespace morv {
namespace {

CommandLoopState g_loop;

LabelRecord& Label() { return List().LabelBuffer; }
int Row() { return 10 + g_loop.CurrentLine; }
std::size_t Line() { return static_cast<std::size_t>(g_loop.CurrentLine); }

void NextModeThatFits() {
  int i = g_loop.CurrentLine;
  int m0 = Label().Mode(i);
  int len = static_cast<int>(TrimSpaces(Label().Line(i)).size());
  // At most one round: a mode byte outside 1..4 never comes back to itself.
  for (int step = 0; step < 4; ++step) {
    // Mode 4, or a byte above it, goes on to 1.
    int m = Label().Mode(i) >= 4 ? 1 : Label().Mode(i) + 1;
    Label().SetMode(i, static_cast<uint8_t>(m));
    // The width must be greater than the text: 28 characters do not fit a width of 28. If no other
    // mode fits, the steps come back to the old one (from 3: 4, 1, 2, 3) and nothing changes.
    if (Editor().LayoutMaxLen[static_cast<std::size_t>(m)] > len || m == m0) break;
  }
  // Besides drawing, this sets the StartCol and MaxLen that the next field on this line is given.
  ShowLine(Row());
}

void UseOtherList() {
  OpenWindow(10, 21, 70, 23, kWhite, kBlack, 1);
  std::string name;
  do {
    name = FieldUpper(12, 22, 8, "New Label List Name: ", 0, "");
  } while (!IsListName(name));
  if (!name.empty()) {
    ClearArea(11, 22, 69, 22, kWhite, kBlack);
    PutText(12, 22, kYellow, kBlack, "==>" + name + "<==   Is This Correct ?");
    // One column is left free after the question: with a 6-letter name the text covers columns 12
    // to 43 and the cursor stands at 45.
    PlaceCursor(static_cast<int>(name.size()) + 39, 22);
    if (UpperKey(ReadKeyDirect()) == 'Y') SwitchList(name);
  }
  CloseWindow();
}

void RepeatPreviousLine() {
  int i = g_loop.CurrentLine;
  int src = i == 1 ? 1 : i - 1;
  Label().SetLine(i, Label().Line(src));
  Label().SetMode(i, Label().Mode(src));
  ShowLine(Row());
}

// Works in two stages: a line with text loses only its text, and the key pressed on an empty line
// clears the whole label and turns the picture layout off.
void ClearLineOrLabel() {
  if (!TrimSpaces(Label().Line(g_loop.CurrentLine)).empty()) {
    Label().SetLine(g_loop.CurrentLine, "");
    return;
  }
  Editor().GraphicFlag = 2;
  // Must come before the ShowLine calls, which take widths and start columns from the layout set
  // here.
  ApplyGraphicMode(2);
  for (int i = 1; i <= kLineCount; ++i) {
    Label().SetLine(i, "");
    Label().SetMode(i, kNormal);
    ShowLine(10 + i);
  }
}

void NextJustification() {
  int i = g_loop.CurrentLine;
  int j = Label().Justification(i);
  // 1, 2, 3 and back to 1; a byte outside that range also becomes 1.
  Label().SetJustification(i, static_cast<uint8_t>(j >= 1 && j < 3 ? j + 1 : 1));
  ShowLine(Row());
  PutText(Editor().StartCol[Line()], Row(), kWhite, kBlack, Label().Line(i));
}

// The key that ended the line field, as the command it stands for; the
// cursor keys move the current line.
void DispatchCommand(int key) {
  int& line = g_loop.CurrentLine;
  switch (key) {
    case kEnter:
    case kDown: ++line; break;
    case kUp: --line; break;
    case kPgUp: line = 1; break;
    case kPgDn: line = 5; break;
    case kF1: NextModeThatFits(); break;
    case kF2: UseOtherList(); break;
    case kF3: RepeatPreviousLine(); break;
    case kF4: BlankLabel(); break;
    case kF5:
      // Auto prints the labels of the list under the name; Single, Multi
      // and F4 print whatever became of it.
      if (RefreshNames() != ListProblem::kGaveUp) PrintRun();
      break;
    case kF6: ClearLineOrLabel(); break;
    case kF7: NextJustification(); break;
    case kF8: ShowHelp(List().Settings.ScreenMode); break;
    case kF9:
      SaveOrLoad();
      RestoreScreen(1);
      ShowAllLines();
      break;
    case kAltG: ToggleGraphicMode(); break;
    case kCtrlG: ShowLabelPicture(); break;
    case kAltD:
      ClearArea(1, 1, kCols, kRows, Kit().text_fg, Kit().text_bg);
      PlaceCursor(1, 1);
      RunCommand("COMMAND");
      RestoreScreen(1);
      // A list rewritten in the shell (morvtidy, a converter) is the one to
      // go on with; one removed there is said so.
      RefreshNames();
      break;
    case kAltS:
      List().Settings.SoundToggle = !List().Settings.SoundToggle;
      Kit().window_sound = List().Settings.SoundToggle;
      break;
    default: break;
  }
}

// A file operation failing inside a command (a read of a list whose share
// went away between its lock and the read) ends that command with the
// reason in a box, never the editor: the label being edited stays. Not
// Alt-D, whose terminal is the shell's while it runs.
void DispatchKeepingTheLabel(int key) {
  if (key == kAltD) {
    DispatchCommand(key);
    return;
  }
  const int windows = OpenWindowCount();
  try {
    RunErrorsThrow ends_the_command;
    DispatchCommand(key);
  } catch (const RunErrorStop& stop) {
    UnlockList();
    while (OpenWindowCount() > windows) CloseWindow();
    Kit().pad_char = ' ';
    SetLineEndKeys();
    RestoreScreen(1);
    MessageBox(11, kWhite, kRed, 2, "Not done: " + stop.detail, true);
    ShowAllLines();
  }
}

// Any key but Y, in either case, means no.
bool ConfirmExit() {
  int bg = Editor().colours.question_bg;
  OpenWindow(10, 21, 70, 23, kBlack, bg, 1);
  PutText(12, 22, kWhite, bg, "Are you Sure ? ");
  PlaceCursor(27, 22);
  int key = UpperKey(ReadKeyDirect());
  CloseWindow();
  return key == 'Y';
}

}  // namespace

CommandLoopState& Loop() { return g_loop; }
void ResetLoop() { g_loop = CommandLoopState{}; }

// A key that Carry handles must be listed here too, or it does not end the field and never gets to
// Carry.
void SetLineEndKeys() {
  Kit().end_keys = Keys({kCtrlG, kEnter, kAltS, kAltD, kAltG, kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
                         kUp, kPgUp, kDown, kPgDn});
}

void CommandLoop() {
  EditScreenState& e = Editor();
  if (List().Settings.SoundToggle) Recolour(31, 17, 33, 17, kWhite, e.colours.clock_bg);
  FlashTitle();
  int key;
  do {
    int row = Row();
    Recolour(73, row, 77, row, kWhite, e.colours.current_line_bg);
    Label().SetLine(g_loop.CurrentLine, Trim(TrimMode::kEnd, ' ', Label().Line(g_loop.CurrentLine)));
    e.ClockOn = true;
    std::string text = FieldText(e.StartCol[Line()], row, e.MaxLen[Line()], "", 0, Label().Line(g_loop.CurrentLine));
    e.ClockOn = false;
    Label().SetLine(g_loop.CurrentLine, text);
    key = Kit().last_key;
    PutText(e.StartCol[Line()], row, kLightGrey, kBlack, Label().Line(g_loop.CurrentLine));
    Recolour(73, row, 77, row, kWhite, e.colours.column_bg);
    SaveScreen(1);
    DispatchKeepingTheLabel(key);
    if (g_loop.CurrentLine < 1) g_loop.CurrentLine = 1;
    if (g_loop.CurrentLine > 5) g_loop.CurrentLine = 5;
    if (key == kF10 && !ConfirmExit()) key = kEnter;
    ShowIndicators();
    Kit().key_click = List().Settings.SoundToggle;
  } while (key != kF10);
  CloseList();
}

}  // namespace morv
