// The editor screen: frame, clock, five label lines with their modes, the
// indicators, and the line layout that depends on graphic mode.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/list/line_layout.h"

namespace morv {

// Colours chosen from ScreenMode at start-up.
struct EditorColours {
  int current_line_bg;  // LINE# cell of the line being edited
  int clock_bg;         // clock area and S indicator when sound is on
  int question_bg;      // F10 window
  int column_bg;        // MODE and LINE# columns
};

struct EditScreenState {
  // Per-line layout as last displayed, lines 1..5 (index 0 unused).
  std::array<uint8_t, 6> StartCol{0, 27, 27, 27, 27, 27};
  std::array<uint8_t, 6> MaxLen{0, 34, 34, 34, 34, 34};
  // LineLayout in force, indexed by LineMode 1..4.
  ModeTable LayoutMaxLen = kMaxLenOff;
  ModeTable LayoutStartCol = kStartColOff;
  bool PrintWithPicture = false;
  bool ClockOn = false;
  int GraphicFlag = 2;  // 1 on, 2 off
  EditorColours colours{4, 3, 6, 1};
};

EditScreenState& Editor();
void ResetEditor();

// Chooses the colours of a ScreenMode for the editor, field input and pick list.
void ApplyScreenMode(int screen_mode);
void DrawEditor();
// Formats and shows line row - 10 of LabelBuffer (rows 11 to 15).
void ShowLine(int row);
void ShowAllLines();
void ApplyGraphicMode(int flag);
void ShowIndicators();
void FlashTitle();
std::string TimeText(int hour, int minute, int second);
std::string TimeText();
void ClockRoutine();

}  // namespace morv
