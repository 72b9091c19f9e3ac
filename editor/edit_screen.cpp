/*
 * Draws the label editor's screen at fixed positions and keeps its colours and line layout in one
 * shared state, g_editor. ApplyScreenMode belongs before the drawing, since DrawEditor and
 * ShowLine take their colours from that state. DrawEditor paints the frame and placeholder rows;
 * ShowLine then puts the text of LabelBuffer over them, and ShowIndicators sets the G and S cells.
 * ApplyGraphicMode only swaps the layout tables, so lines already on screen change at their next
 * ShowLine.
 */
#include "editor/edit_screen.h"

#include <ctime>

#include "common/contact.h"
#include "common/list/line_layout.h"
#include "common/platform/backend.h"
#include "common/text/cp437.h"
#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/list_ops.h"
#include "editor/version_text.h"

namespace morv {

namespace {

EditScreenState g_editor;

// A mode byte outside 1..4 (blank records of the maintenance tool) is laid
// out and named as Normal; the byte itself is left as it is.
const char* const kModeNames[] = {"  Normal  ", "  Normal  ", "Condensed ", "Underlined", " Enlarged "};

// The editor's frame and its words, written here in UTF-8, white on black.
void PutFrameText(int col, int row, std::string_view utf8) { PutText(col, row, kWhite, kBlack, Utf8ToCp437(utf8)); }

}  // namespace

EditScreenState& Editor() { return g_editor; }
void ResetEditor() { g_editor = EditScreenState{}; }

// Only mode 1 gets colour; 0 and 2 share the black and grey set. Nothing is repainted here, so
// what is already on screen keeps its old colours.
void ApplyScreenMode(int screen_mode) {
  bool colour = screen_mode == 1;
  EditScreenState& e = g_editor;
  e.colours = colour ? EditorColours{kRed, kCyan, kBrown, kBlue}
                     : EditorColours{kBlack, kLightGrey, kLightGrey, kBlack};
  KitState& k = Kit();
  k.prompt_fg = colour ? kLightBlue : kWhite;
  k.prompt_bg = kBlack;
  k.edit_fg = kWhite;
  k.edit_bg = kBlack;
  k.pick_frame_fg = kWhite;
  k.pick_frame_bg = kBlack;
  k.pick_item_fg = kWhite;
  k.pick_item_bg = colour ? kBlue : kBlack;
  // Without colour the highlighted row stands out by inversion: black on light grey among white on
  // black.
  k.pick_high_fg = colour ? kWhite : kBlack;
  k.pick_high_bg = colour ? kRed : kLightGrey;
}

// The window comes first because the junctions at rows 6 and 18 overwrite its border. Rows 11 to
// 15 start as Normal, whatever LabelBuffer holds, until ShowLine fills them.
void DrawEditor() {
  const EditorColours& c = g_editor.colours;
  OpenGrowWindow(4, 6, 78, 18, kWhite, kBlack, 6);
  PutFrameText(27, 6, "┬");
  PutFrameText(6, 7, "Time :");
  PutFrameText(27, 7, "│");
  PutFrameText(47, 7, "MORVEK " + std::string(kMorvekVersion));
  PutFrameText(4, 8, "├──────────┬───────────┴────────────────────────────────────────────┬─────┤");
  PutFrameText(5, 9, "LINE  MODE│ LINE CONTENTS                                          │LINE#");
  PutFrameText(4, 10, "├──────────┼────────────────────────────────────────────────────────┼─────┤");
  PutText(7, 17, kWhite, kBlack, Utf8ToCp437("Press F8 For Help  │ G │ S │") + "        " + std::string(kAuthorCredit));
  PutFrameText(4, 16, "├──────────┴──────────┬───┬───┬─────────────────────────────────────┴─────┤");
  PutFrameText(26, 18, "┴───┴───┴");
  PutText(13, 7, kWhite, c.clock_bg, TimeText());
  Recolour(5, 7, 26, 7, kWhite, c.clock_bg);
  for (int i = 1; i <= 5; ++i) {
    PutFrameText(7, 10 + i, "Normal  │░░░░░░░░░░░                                  ░░░░░░░░░░░│");
    PutText(73, 10 + i, kWhite, c.column_bg, "  " + NumberToText(i) + "  ");
  }
  Recolour(5, 11, 15, 15, kWhite, c.column_bg);
  if (List().Settings.SoundToggle) Recolour(31, 17, 33, 17, kWhite, c.clock_bg);
  // G is drawn as off whatever GraphicFlag says; ShowIndicators has to follow to light it.
  Recolour(27, 17, 29, 17, kWhite, kBlack);
}

void ShowLine(int row) {
  int i = row - 10;
  LabelRecord& label = List().LabelBuffer;
  int m = LayoutMode(label.Mode(i));
  EditScreenState& e = g_editor;
  e.StartCol[static_cast<std::size_t>(i)] = e.LayoutStartCol[static_cast<std::size_t>(m)];
  e.MaxLen[static_cast<std::size_t>(i)] = e.LayoutMaxLen[static_cast<std::size_t>(m)];
  int start = e.StartCol[static_cast<std::size_t>(i)], max = e.MaxLen[static_cast<std::size_t>(i)];
  PutText(5, row, kWhite, e.colours.column_bg, kModeNames[m]);
  // Shade the whole row, then clear the part the line may use. With start 27 and length 34,
  // columns 27 to 60 are cleared and the shading stays in 16 to 26 and 61 to 71.
  FillArea(16, row, 71, row, kWhite, kBlack, 176);
  ClearArea(start, row, start + max - 1, row, kWhite, kBlack);
  // The laid-out text is stored back into LabelBuffer, so showing a line can change the record
  // itself.
  label.SetLine(i, LaidOutLine(label, i, e.LayoutMaxLen));
  PutText(start, row, kLightGrey, kBlack, label.LineView(i));
}

void ShowAllLines() {
  for (int row = 11; row <= 15; ++row) ShowLine(row);
}

// Does not set GraphicFlag or redraw: the caller keeps the flag in step and shows the lines again.
// A flag other than 1 or 2 changes nothing.
void ApplyGraphicMode(int flag) {
  EditScreenState& e = g_editor;
  if (flag == 1) {
    e.LayoutMaxLen = kMaxLenOn;
    e.LayoutStartCol = kStartColOn;
    e.PrintWithPicture = true;
  } else if (flag == 2) {
    e.LayoutMaxLen = kMaxLenOff;
    e.LayoutStartCol = kStartColOff;
    e.PrintWithPicture = false;
  }
}

void ShowIndicators() {
  const EditorColours& c = g_editor.colours;
  Recolour(31, 17, 33, 17, kWhite, List().Settings.SoundToggle ? c.clock_bg : kBlack);
  if (g_editor.GraphicFlag == 1) Recolour(27, 17, 29, 17, kBlack, kGreen);
  if (g_editor.GraphicFlag == 2) Recolour(27, 17, 29, 17, kWhite, kBlack);
}

void FlashTitle() {
  // 640 colour steps; every seventh is shown (seven and sixteen share no
  // factor, so every colour comes round), and the flash takes about a third
  // of a second on a terminal. A key typed ahead ends it at once, and one
  // typed during a pause within a millisecond.
  constexpr int kSteps = 640, kShownEvery = 7, kPauseMs = 4;
  for (int step = 1; step <= kSteps; ++step) {
    // The background runs down from 15 to 0 and starts again: step 7 gives 9, step 14 gives 2,
    // step 21 gives 11.
    Recolour(28, 7, 77, 7, kWhite, 15 - (step - 1) % 16);
    if (step % kShownEvery != 0) continue;
    if (KeyPressed()) break;
    Refresh();
    for (int ms = 0; ms < kPauseMs && !KeyPressed(); ++ms) TheBackend().Delay(1);
  }
  // Reached after a full run and after a key alike, so the title is back on black either way.
  Recolour(28, 7, 77, 7, kWhite, kBlack);
  Refresh();
}

std::string TimeText(int hour, int minute, int second) {
  auto two = [](int v) { return (v < 10 ? "0" : "") + NumberToText(v); };
  std::string h, suffix;
  if (hour > 12) {
    h = (hour - 12 < 10 ? " " : "") + NumberToText(hour - 12);
    suffix = " p.m.";
  } else if (hour == 12) {
    h = "12";
    suffix = " p.m.";
  } else {
    // Morning hours get no leading space: 9:05:07 a.m. is 12 characters, 10:05:07 a.m. is 13. Hour
    // 0 is written as 0.
    h = NumberToText(hour);
    suffix = " a.m.";
  }
  return h + ":" + two(minute) + ":" + two(second) + suffix;
}

std::string TimeText() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return TimeText(t.tm_hour, t.tm_min, t.tm_sec);
}

// Fills columns 13 to 25, just short of the frame bar at 27. At midnight 11:59:59 p.m. gives way
// to the shorter 0:00:00 a.m., which is where the padding matters.
void ClockRoutine() {
  // Padded to 13 so a shorter time leaves no character of a longer one behind.
  if (g_editor.ClockOn) PutText(13, 7, kWhite, g_editor.colours.clock_bg, PadRight(TimeText(), 13, ' '));
}

}  // namespace morv
