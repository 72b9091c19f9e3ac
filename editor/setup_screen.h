// The setup screen shown at a first start or with "/S": the list, the
// display, and the five settings, changed one at a time.
#pragma once

namespace morv {

// Draws the screen from the current settings; an OverlayScreen 1 becomes 2
// here when ANSI pictures cannot be shown.
void DrawSetup();
// Returns when "Change Anything ? " is answered no.
void SetupScreen();

}  // namespace morv
