#include "common/toolkit/screen.h"

#include <time.h>

#include <algorithm>
#include <string>

#include "common/platform/backend.h"
#include "common/platform/speaker.h"
#include "common/toolkit/kit.h"

namespace morv {
namespace {

ScreenBuffer g_screen;

// The coarse clock (a few ms of resolution) is enough for a 50 ms rule, and
// costs far less than a send when read at every one.
long CoarseMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1'000'000;
}

// Counted from the start: work at start-up that ends within the first
// 50 ms (reading a list) shows no screen of its own before the first one
// the program draws.
long g_last_refresh_ms = CoarseMs();

struct BoxChars {
  uint8_t tl, tr, bl, br, horiz, vert;
};

BoxChars CharsFor(int style) {
  switch (style) {
    case 0: return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1: return {218, 191, 192, 217, 196, 179};
    case 2: return {201, 187, 200, 188, 205, 186};
    case 3: return {214, 183, 211, 189, 196, 186};
    case 4: return {213, 184, 212, 190, 205, 179};
    default: {
      uint8_t c = static_cast<uint8_t>(style);
      return {c, c, c, c, c, c};
    }
  }
}

void Put(int col, int row, uint8_t ch, int fg, int bg) {
  if (!ScreenBuffer::Inside(col, row)) return;
  g_screen.At(col, row) = Cell{ch, static_cast<uint8_t>(fg), static_cast<uint8_t>(bg & 0x0F)};
}

}  // namespace

ScreenBuffer& TheScreen() { return g_screen; }

void ResetScreen() {
  g_screen = ScreenBuffer{};
  g_last_refresh_ms = CoarseMs();
}

void PutText(int col, int row, int fg, int bg, std::string_view text) {
  if (ScreenBuffer::Inside(col, row) && col + static_cast<int>(text.size()) - 1 <= kCols) {
    // All on the row: the cells lie side by side.
    Cell* cell = &g_screen.At(col, row);
    for (unsigned char ch : text) *cell++ = Cell{ch, static_cast<uint8_t>(fg), static_cast<uint8_t>(bg & 0x0F)};
    return;
  }
  for (unsigned char ch : text) {
    while (col > kCols) {
      col -= kCols;
      ++row;
    }
    Put(col, row, ch, fg, bg);
    ++col;
  }
}

void PutCentred(int row, int fg, int bg, std::string_view text) {
  PutText(40 - static_cast<int>(text.size()) / 2, row, fg, bg, text);
}

void PutBetween(int first, int last, int row, int fg, int bg, std::string_view text) {
  int span = last - first + 1;
  int len = static_cast<int>(text.size());
  PutText(len < span ? first + (span - len) / 2 : first, row, fg, bg, text);
}

void Recolour(int c1, int r1, int c2, int r2, int fg, int bg) {
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c)
      if (ScreenBuffer::Inside(c, r)) Put(c, r, g_screen.At(c, r).ch, fg, bg);
}

void FillArea(int c1, int r1, int c2, int r2, int fg, int bg, uint8_t ch) {
  // The cells of the area on the screen, a row's side by side.
  c1 = std::max(c1, 1);
  c2 = std::min(c2, kCols);
  if (c1 > c2) return;
  const Cell cell{ch, static_cast<uint8_t>(fg), static_cast<uint8_t>(bg & 0x0F)};
  for (int r = std::max(r1, 1); r <= std::min(r2, kRows); ++r) std::fill_n(&g_screen.At(c1, r), c2 - c1 + 1, cell);
}

void ClearArea(int c1, int r1, int c2, int r2, int fg, int bg) { FillArea(c1, r1, c2, r2, fg, bg, ' '); }

void DrawBox(int c1, int r1, int c2, int r2, int fg, int bg, int style) {
  BoxChars b = CharsFor(style);
  bool hum = Kit().window_sound;
  for (int c = c1 + 1; c < c2; ++c) {
    Put(c, r1, b.horiz, fg, bg);
    Put(c, r2, b.horiz, fg, bg);
  }
  for (int r = r1 + 1; r < r2; ++r) {
    Put(c1, r, b.vert, fg, bg);
    Put(c2, r, b.vert, fg, bg);
  }
  if (hum) {
    // The sides show while they hum; each step of a growing window is a
    // whole terminal update, for nothing where the speaker is silent.
    if (!TheSpeaker().Silent()) Refresh();
    TheSpeaker().Tone(90 * c2, 1);
  }
  Put(c1, r1, b.tl, fg, bg);
  Put(c2, r1, b.tr, fg, bg);
  Put(c1, r2, b.bl, fg, bg);
  Put(c2, r2, b.br, fg, bg);
}

void DrawBoxClear(int c1, int r1, int c2, int r2, int fg, int bg, int style) {
  DrawBox(c1, r1, c2, r2, fg, bg, style);
  ClearArea(c1 + 1, r1 + 1, c2 - 1, r2 - 1, fg, bg);
}

void HLine(int c1, int c2, int row, int fg, int bg, int style) {
  bool dbl = style == 2 || style == 4 || style == 7 || style == 9;
  FillArea(c1, row, c2, row, fg, bg, dbl ? 205 : 196);
}

void PlaceCursor(int col, int row) {
  g_screen.cursor_col = col;
  g_screen.cursor_row = row;
}

void SetCursorShape(CursorShape shape) { g_screen.cursor_shape = shape; }

void Refresh() {
  TheBackend().Present(g_screen);
  g_last_refresh_ms = CoarseMs();
}

void RefreshWhileBusy() {
  if (CoarseMs() - g_last_refresh_ms >= kBusyRefreshMs) Refresh();
}

}  // namespace morv
