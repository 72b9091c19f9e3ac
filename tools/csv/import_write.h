// morvcsv import, the writing: a missing list is created as morvek creates
// it; then the list is written anew with the new labels into MORVEK.TMP in
// the current directory, synced, and renamed over it in one step, so a
// failure at any point leaves the old list whole.
#pragma once
#include <string>
#include <vector>

#include "tools/csv/import_check.h"

namespace morv {

// `list` names a missing list and ends in ".LST". MORVEK.LST gets morvek's
// default settings as well.
void CreateListAsMorvek(const std::string& list);

// Every record of the list as it is, apart from the planned labels, which
// replace their records or follow the last one. False when the rename
// failed: the list is as it was and the new content is in MORVEK.TMP.
bool WriteLabels(const std::string& list, const std::vector<PlannedLabel>& labels);

}  // namespace morv
