// The printer's messages on morvek's screen: a message box on row 11, white
// on red in a double frame, over whatever the print command shows.
#pragma once

namespace morv {

// Makes the screen the printer port's user (at start, and in tests).
void TellPrinterOnScreen();

}  // namespace morv
