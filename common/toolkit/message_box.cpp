#include "common/toolkit/message_box.h"

#include <algorithm>
#include <string>

#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"

namespace morv {
namespace {
constexpr std::string_view kAnyKeyPrompt = "[ Press Any Key to Continue ]";
constexpr int kWideWidth = 31;
}  // namespace

int MessageBox(int row, int fg, int bg, int style, std::string_view text, bool prompt) {
  int half = static_cast<int>(text.size()) / 2;
  // A text of 77 or 78 characters takes the whole width.
  OpenWindow(std::max(1, 38 - half), row, std::min(kCols, 42 + half), row + 2, fg, bg, style);
  // The window is centred on column 40, so centring on the screen centres in it.
  PutCentred(row + 1, fg, bg, text);
  if (prompt) PutCentred(row + 2, fg, bg, kAnyKeyPrompt);
  SetCursorShape(CursorShape::kHidden);
  int key = ReadKey();
  CloseWindow();
  return key;
}

int MessageBoxWide(int row, int fg, int bg, int style, std::string_view text) {
  return MessageBox(row, fg, bg, style, CentreIn(text, kWideWidth, ' '), true);
}

}  // namespace morv
