/*
 * Replaces the settings with their defaults, then has windows, screen and keyboard drop their own
 * state; a program's own settings therefore go in after this call.
 */
#include "common/toolkit/kit_reset.h"

#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"

namespace morv {

void ResetToolkit() {
  Kit() = KitState{};
  ResetWindows();
  ResetScreen();
  ResetKeyboard();
}

}  // namespace morv
