// The setup screen shown at a first start or with "/S": the list, the
// display, and the five settings, changed one at a time.
#pragma once
#include <cstdint>

namespace morv {

// Draws the screen from the current settings, `amount` the label records of
// the named list (-1 when it is missing); an OverlayScreen 1 becomes 2 here
// when ANSI pictures cannot be shown.
void DrawSetup(int32_t amount);
// Returns when "Change Anything ? " is answered no.
void SetupScreen(int32_t amount);

}  // namespace morv
