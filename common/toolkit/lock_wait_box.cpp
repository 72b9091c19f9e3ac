/*
 * Supplies a lock wait with three hooks that share one window: the first opens it, the second
 * polls the typed keys for Esc without blocking, the last closes it.
 */
#include "common/toolkit/lock_wait_box.h"

#include <algorithm>
#include <string>

#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"

namespace morv {
namespace {

constexpr int kRow = 11;

void Begin(std::string_view name) {
  const std::string text = std::string(name) + " is in use by another program - waiting (Esc gives up)";
  const int half = static_cast<int>(text.size()) / 2;
  // A 5-character name gives 59 characters, half 29: the box spans columns 9 to 71 and the text 11
  // to 69.
  OpenWindow(std::max(1, 38 - half), kRow, std::min(kCols, 42 + half), kRow + 2, kWhite, kBlue, 1);
  PutCentred(kRow + 1, kWhite, kBlue, text);
  // Needed because EscTypedAhead, unlike ReadKey, does not refresh the screen.
  Refresh();
}

void End() {
  CloseWindow();
  Refresh();
}

constexpr LockWaitHooks kBox{Begin, EscTypedAhead, End};

}  // namespace

const LockWaitHooks& LockWaitBox() { return kBox; }

}  // namespace morv
