// The paper in words, as morvview says it on standard output and on the
// terminal's status line.
#pragma once
#include <string>

#include "common/render/label_pages.h"

namespace morv {

// "3 labels, 3.40 inches wide; 1 unknown code skipped".
std::string Summary(const LabelPages& pages);
// "1 unknown code skipped".
std::string Skipped(int codes);
// "23 labels on 2 sheets of Avery L7160; 0 unknown codes skipped".
std::string SheetSummary(const LabelPages& pages, std::size_t sheets, const std::string& sheet);

}  // namespace morv
