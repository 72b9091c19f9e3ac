// morvcsv export: the labels of a list as CSV rows.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "common/list/list_file.h"

namespace morv {

// The cells of one label in column order, UTF-8: the name and lines without
// their padding and alignment spaces, the value names (an empty cell for a
// mode or justification byte without one), "yes" for GraphicFlag 1.
std::vector<std::string> LabelCells(const LabelRecord& label);

// The header row, then one row per label.
void WriteLabelsCsv(const std::vector<LabelRecord>& labels, std::ostream& out);

}  // namespace morv
