// Ordering the table by label name.
#pragma once
#include <string_view>

namespace morv {

// Byte order (0 to 255), no case folding; a prefix before the longer name.
bool NameLess(std::string_view a, std::string_view b);

// Sorts entries l to r (l <= r) of the table in place, moving whole entries.
void SortNames(int l, int r);

}  // namespace morv
