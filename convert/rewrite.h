// Where a conversion writes the new list: MORVEK.TMP in the current
// directory, renamed over the old list once it is whole (common/list_io.h).
#pragma once
#include <string>

namespace morv {

constexpr const char* kTempName = "MORVEK.TMP";

// Where the converted list is left when it cannot take the list's name.
std::string TempListLocation();

}  // namespace morv
