// Whether a sheet as a template file describes it can take labels.
#pragma once
#include <string>

#include "common/sheets/sheet_template.h"

namespace morv {

// Shipped files give some sheets a little larger than their paper, or
// their labels a little over each other. A cell may stand this far past
// the paper's edge (no printer prints the 5 mm at its edges anyway) and
// over its neighbour (less than the margins of most labels) before the
// sheet is refused.
constexpr double kPastPaper = 5 * 72 / 25.4;
constexpr double kOverlap = 1.5 * 72 / 25.4;
// No sheet of labels that can hold five lines has more cells.
constexpr int kMostCells = 1000;

// Why labels cannot be placed on the sheet ("its labels overlap by 3.0 mm");
// empty when they can: each cell holds room to print inside its margin and
// lies on the paper, and no two cells overlap.
std::string SheetFault(const SheetTemplate& sheet);

}  // namespace morv
