// A new list as morvek makes one: a header with the format version (and, for
// MORVEK.LST, the default settings) and blank label records.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "common/list/list_file.h"

namespace morv {

enum class NewList { kBlank, kWithDefaultSettings };

// Each record of a new list in the order of the file: the header, then
// `records` blank records, leaving out those that would not fit in the free
// space of the current directory.
void ForEachNewRecord(int records, NewList kind, const std::function<void(const LabelRecord&)>& each);

// Those records in memory; the version byte is there whatever fits.
std::vector<uint8_t> NewListBytes(int records, NewList kind);

}  // namespace morv
