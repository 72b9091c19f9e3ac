// A new list as morvek makes one: a header with the format version (and, for
// MORVEK.LST, the default settings) and blank label records.
#pragma once
#include <cstdint>
#include <vector>

namespace morv {

enum class NewList { kBlank, kWithDefaultSettings };

// The header and `records` blank records, leaving out those that would not
// fit in the free space of the current directory; the version byte is there
// whatever fits.
std::vector<uint8_t> NewListBytes(int records, NewList kind);

}  // namespace morv
