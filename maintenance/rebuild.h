// Writing the list anew from the table: the kept labels in table order from
// record 1, free slots after them, the header as it was.
#pragma once
#include <string_view>

#include "common/list/list_file.h"

namespace morv {

constexpr std::string_view kTidyTemp = "MORVTIDY.TMP";

// The free slot as morvtidy writes it: blank name and lines, modes and
// justifications 0, picture and graphic flag 0.
LabelRecord FreeSlotRecord();

// Drops the tagged entries and rewrites the list, showing `message` on row
// 24 while it copies: SlotCount + 1 records, the kept labels then free
// slots. The new list replaces the old one in one rename; when that cannot
// be done the old list stays, the new content stays in the temporary file,
// and the program ends saying so. A list another program changed since it
// was read is left as it is, and the program ends saying so. Afterwards
// as_read holds the new list, for the next pass.
void RebuildList(std::string_view message);

}  // namespace morv
