// The list morvprint prints from, read under a shared lock through the list
// layer: its labels, and the NextLabel setting morvek keeps in MORVEK.LST.
#pragma once
#include <string>
#include <vector>

#include "common/list/list_file.h"

namespace morv {

// The labels of the list at `name` (a path; ".LST" added when only that
// names a file), records 1, 2 ... up to the first free slot, at most 1000
// as morvek's Auto prints them. False, with the reason, when it is missing,
// no file, or no version 8 list.
bool ReadPrintList(const std::string& name, std::vector<LabelRecord>& labels, std::string& refusal);

// NextLabel as morvek reads it from MORVEK.LST here; 5, a first start's,
// without one.
int NextLabelSetting();

}  // namespace morv
