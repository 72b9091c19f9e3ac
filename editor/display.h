// The display as the backend reports it: the adapter and monitor name for
// the setup screen, and whether the ANSI background can be drawn.
#pragma once
#include <string>

namespace morv {

// The name for a display combination code (8 VGA colour, 7 VGA mono ...).
std::string AdapterNameOf(int code);
// The name of the display in use.
std::string AdapterName();
bool AnsiLoaded();
// False on a monochrome display (code 7).
bool ColourDisplay();

}  // namespace morv
