/*
 * Describes the display from the backend's display code and passes on whether ANSI is loaded. No
 * result is kept, so each query about the display in use asks the backend again.
 */
#include "editor/display.h"

#include "common/platform/backend.h"

namespace morv {

std::string AdapterNameOf(int code) {
  switch (code) {
    case 0: return "No Display";
    case 1: return "Monochrome with Mono Monitor";
    case 2: return "CGA Adapter with Color Monitor";
    case 4: return "EGA Adapter with Color Monitor";
    case 5: return "EGA Adapter with Mono Monitor";
    case 6: return "PGS Adapter with Color Monitor";
    case 7: return "VGA Adapter with Analog Mono Monitor";
    case 8: return "VGA Adapter with Analog Color Monitor";
    case 11: return "MCGA Adapter with Analog Mono Monitor";
    case 12: return "MCGA Adapter with Analog Color Monitor";
    // Codes without a case, such as 3, 9 and 10, get this name too.
    default: return "Unknown Monitor Type";
  }
}

std::string AdapterName() { return AdapterNameOf(TheBackend().DisplayCode()); }

bool AnsiLoaded() { return TheBackend().AnsiLoaded(); }

bool ColourDisplay() { return TheBackend().DisplayCode() != 7; }

}  // namespace morv
