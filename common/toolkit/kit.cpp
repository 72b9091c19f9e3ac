#include "common/toolkit/kit.h"

#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"

namespace morv {
namespace {
KitState g_kit;
}

KitState& Kit() { return g_kit; }

void ResetToolkit() {
  g_kit = KitState{};
  ResetWindows();
  ResetScreen();
  ResetKeyboard();
}

}  // namespace morv
