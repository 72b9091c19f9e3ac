/*
 * Keeps a stack of screen areas covered by windows, and separate numbered copies of the whole
 * screen. Opening a window saves its area and the cursor before drawing; closing pops the newest
 * entry and puts both back, so windows must close in reverse order of opening. Drawing changes
 * only the screen buffer, and the terminal follows at the next Refresh.
 */
#include "common/toolkit/windows.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "common/platform/backend.h"
#include "common/platform/speaker.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

struct SavedWindow {
  int c1, r1, c2, r2;  // the area saved, shadow included
  // The window's own columns without the shadow, kept for the closing sweep.
  int first_col, last_col;
  std::vector<Cell> cells;
  int cursor_col, cursor_row;
  CursorShape cursor_shape;
};

std::vector<SavedWindow> g_windows;
// One element more than the slots, so that slot numbers from 1 index it directly; a null pointer
// is an empty slot.
std::array<std::unique_ptr<ScreenBuffer>, kScreenSlots + 1> g_slots;

void DrawShadow(int c1, int r1, int c2, int r2) {
  int fg = Kit().shadow_colour;
  // Only colours change, so the text beneath stays readable in the shadow. A window from (10,5) to
  // (20,8) shades column 9 on rows 6 to 9 and row 9 on columns 10 to 18.
  Recolour(c1 - 1, r1 + 1, c1 - 1, r2 + 1, fg, kBlack);
  Recolour(c1, r2 + 1, c2 - 2, r2 + 1, fg, kBlack);
}

bool Push(int c1, int r1, int c2, int r2) {
  if (static_cast<int>(g_windows.size()) >= kMaxWindows) return false;
  ScreenBuffer& s = TheScreen();
  // Room for a shadow is saved whatever the style, clipped to the screen so that At gets valid
  // positions.
  SavedWindow w{std::max(1, c1 - 1), std::max(1, r1), std::min(kCols, c2), std::min(kRows, r2 + 1),
                c1, c2, {}, s.cursor_col, s.cursor_row, s.cursor_shape};
  for (int r = w.r1; r <= w.r2; ++r)
    for (int c = w.c1; c <= w.c2; ++c) w.cells.push_back(s.At(c, r));
  g_windows.push_back(std::move(w));
  return true;
}

bool HasShadow(int style) { return style >= 5 && style <= 9; }
// Style 6 becomes box style 1 with a shadow.
int BoxStyle(int style) { return HasShadow(style) ? style - 5 : style; }

void Frame(int c1, int r1, int c2, int r2, int fg, int bg, int style) {
  DrawBoxClear(c1, r1, c2, r2, fg, bg, BoxStyle(style));
  if (HasShadow(style)) DrawShadow(c1, r1, c2, r2);
}

}  // namespace

void OpenWindow(int c1, int r1, int c2, int r2, int fg, int bg, int style) {
  if (!Push(c1, r1, c2, r2)) return;
  Frame(c1, r1, c2, r2, fg, bg, style);
}

void OpenGrowWindow(int c1, int r1, int c2, int r2, int fg, int bg, int style) {
  if (!Push(c1, r1, c2, r2)) return;
  // The steps are drawn even without a delay: each box hums at its own last
  // column, so the window sound rises as the window grows.
  int delay = Kit().grow_delay_ms;
  // The longer side sets the number of steps. For columns 10 to 30 and rows 5 to 11 there are 10,
  // and step 5 draws columns 15 to 25 and rows 7 to 10. The loop stops one short because Frame
  // draws the full size, with the shadow.
  int steps = std::max((c2 - c1) / 2, (r2 - r1) / 2);
  int mc = (c1 + c2) / 2, mr = (r1 + r2) / 2;
  for (int i = 1; i < steps; ++i) {
    int a = std::max(c1, mc - i * (mc - c1) / steps), b = std::min(c2, mc + 1 + i * (c2 - mc - 1) / steps);
    int t = std::max(r1, mr - i * (mr - r1) / steps), u = std::min(r2, mr + 1 + i * (r2 - mr - 1) / steps);
    DrawBoxClear(a, t, b, u, fg, bg, BoxStyle(style));
    if (delay > 0) {
      Refresh();
      TheBackend().Delay(delay);
    }
  }
  Frame(c1, r1, c2, r2, fg, bg, style);
}

void CloseWindow() {
  if (g_windows.empty()) return;
  SavedWindow w = std::move(g_windows.back());
  g_windows.pop_back();
  ScreenBuffer& s = TheScreen();
  std::size_t i = 0;
  // Reads the cells in the row-by-row order in which Push stored them.
  for (int r = w.r1; r <= w.r2; ++r)
    for (int c = w.c1; c <= w.c2; ++c) s.At(c, r) = w.cells[i++];
  s.cursor_col = w.cursor_col;
  s.cursor_row = w.cursor_row;
  s.cursor_shape = w.cursor_shape;
  // The window is gone from the terminal before its sweep sounds; with
  // nothing to hear, it goes at the next refresh like any change.
  if (!Kit().window_sound || TheSpeaker().Silent()) return;
  Refresh();
  // Runs from right to left, so the pitch falls: column 60 sounds at 5400 Hz for 4 ms, column 30
  // at 2700 Hz for 2 ms.
  for (int c = w.last_col; c >= w.first_col; --c) TheSpeaker().Tone(c * 90, c / 15);
}

int OpenWindowCount() { return static_cast<int>(g_windows.size()); }

void SaveScreen(int slot) {
  if (slot < 1 || slot > kScreenSlots) return;
  g_slots[slot] = std::make_unique<ScreenBuffer>(TheScreen());
}

void RestoreScreen(int slot) {
  if (slot < 1 || slot > kScreenSlots || !g_slots[slot]) return;
  // The slot keeps its copy and can be restored again; the window stack is not touched.
  TheScreen() = *g_slots[slot];
}

void DiscardScreen(int slot) {
  if (slot < 1 || slot > kScreenSlots) return;
  g_slots[slot].reset();
}

void ResetWindows() {
  // Drops the saved areas without putting them back, so the screen keeps what the windows drew
  // until it is cleared.
  g_windows.clear();
  for (auto& s : g_slots) s.reset();
}

}  // namespace morv
