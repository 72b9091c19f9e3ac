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

}  // namespace morv
