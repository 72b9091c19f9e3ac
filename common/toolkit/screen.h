// The 80x25 text screen: cells of a code page 437 byte, a foreground
// (0-15, +128 blinking) and a background (0-15), and the cursor. All output
// operations write straight into it without moving the cursor; text that runs
// past column 80 goes on at column 1 of the next row.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/text/screen_grid.h"

namespace morv {

// The visible screen.
ScreenBuffer& TheScreen();
// The screen cleared, counted as refreshed now (part of ResetToolkit).
void ResetScreen();

// Output operations.
void PutText(int col, int row, int fg, int bg, std::string_view text);
// First column 40 - length div 2.
void PutCentred(int row, int fg, int bg, std::string_view text);
// A shorter text starts (span - length) div 2 columns right of `first`.
void PutBetween(int first, int last, int row, int fg, int bg, std::string_view text);
void Recolour(int c1, int r1, int c2, int r2, int fg, int bg);
void ClearArea(int c1, int r1, int c2, int r2, int fg, int bg);
void FillArea(int c1, int r1, int c2, int r2, int fg, int bg, uint8_t ch);
// Styles: 0 spaces, 1 single, 2 double, 3 double sides/single top and bottom,
// 4 single sides/double top and bottom, other values that character.
void DrawBox(int c1, int r1, int c2, int r2, int fg, int bg, int style);
void DrawBoxClear(int c1, int r1, int c2, int r2, int fg, int bg, int style);
// Double for styles 2, 4, 7, 9, else single.
void HLine(int c1, int c2, int row, int fg, int bg, int style);

// Cursor.
void PlaceCursor(int col, int row);
void SetCursorShape(CursorShape shape);

// Shows what is on the screen now: before waiting on anything (a key, the
// printer, the disk, a timer).
void Refresh();
// Refresh, at most once per kBusyRefreshMs: for loops of long work, so
// their texts show at least every 100 ms without a send at every turn.
constexpr int kBusyRefreshMs = 50;
void RefreshWhileBusy();

}  // namespace morv
