// Windows that save what lies beneath them, and whole saved screens. Errors
// (an 11th window, a slot outside 1-10, restoring an empty slot) do nothing.
#pragma once

namespace morv {

constexpr int kMaxWindows = 10;
constexpr int kScreenSlots = 10;

// Styles 0-4 as for DrawBox; 5-9 the same with a shadow on the column to the
// left and the row below.
void OpenWindow(int c1, int r1, int c2, int r2, int fg, int bg, int style);
// The same, growing from the centre with Kit().grow_delay_ms between steps.
void OpenGrowWindow(int c1, int r1, int c2, int r2, int fg, int bg, int style);
// Restores the most recent window's background and the cursor.
void CloseWindow();
int OpenWindowCount();

void SaveScreen(int slot);
void RestoreScreen(int slot);
void DiscardScreen(int slot);

void ResetWindows();

}  // namespace morv
