// Whether a sheet as a template file describes it can take labels.
#pragma once
#include <string>

#include "common/sheets/sheet_template.h"

namespace morv {

// Template files give their figures rounded: cells this close (half a
// millimetre) are of one row or at one place.
constexpr double kSheetSlack = 72 / 25.4 / 2;
// A cell may stand past the paper's edge, or over its neighbour, by this
// much (a millimetre) before the sheet is refused.
constexpr double kSheetOverrun = 72 / 25.4;
// No sheet of labels that can hold five lines has more cells.
constexpr int kMostCells = 1000;

// Why labels cannot be placed on the sheet ("its labels overlap by 3.0 mm");
// empty when they can: each cell holds room to print inside its margin and
// lies on the paper, and no two cells overlap.
std::string SheetFault(const SheetTemplate& sheet);

}  // namespace morv
