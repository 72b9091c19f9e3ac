// The list morvprint prints from, read under a shared lock through the list
// layer: its labels, and the NextLabel setting morvek keeps in MORVEK.LST.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/list/list_file.h"

namespace morv {

// The most records a list may hold for morvprint (89 MB of labels held at once).
constexpr int64_t kMostPrintedLabels = 100'000;

// The labels of the list at `name` (a path; ".LST" added when only that
// names a file), records 1, 2 ... up to the first free slot, however many
// (morvstep makes lists of 16,000). False, with the reason, when it is
// missing, no file, no version 8 list, or longer than kMostPrintedLabels.
bool ReadPrintList(const std::string& name, std::vector<LabelRecord>& labels, std::string& refusal);

// NextLabel as morvek reads it from MORVEK.LST here; 5, a first start's,
// without one.
int NextLabelSetting();

}  // namespace morv
