#include "editor/overlay.h"

#include "common/toolkit/windows.h"

namespace morv {

// No background is drawn yet: the screen as found is kept as screen 5.
void ShowOverlay() { SaveScreen(5); }

// The exit screen's drawing is not built yet: the cleared screen stays.
void ShowThankYou(int, int, int, int, int, int, const std::string&) {}

}  // namespace morv
