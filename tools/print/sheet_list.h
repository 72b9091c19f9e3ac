// morvprint --sheets [PATTERN]: the sheet templates labels can be printed
// on, one a line.
#pragma once
#include <ostream>
#include <string_view>

namespace morv {

// Name, paper, label size in millimetres, across x down, description; what
// made a template file unreadable to `err`. 0 when any template is listed,
// else 1.
int ListSheetTemplates(std::string_view pattern, std::ostream& out, std::ostream& err);

}  // namespace morv
