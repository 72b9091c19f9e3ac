// A list as morvcsv reads it: its kind, and its labels.
#pragma once
#include <string_view>
#include <vector>

#include "common/list/list_file.h"

namespace morv {

enum class ListKind { kMissing, kOtherFormat, kVersion8 };

// kOtherFormat: too short for a header, or a header without the format
// version 8 (an older list, which morvstep converts first).
ListKind KindOfList(std::string_view path);

// Records 1, 2 ... up to the first free slot or the end of the file; entry
// k - 1 is record k.
std::vector<LabelRecord> ReadLabels(std::string_view path);

}  // namespace morv
