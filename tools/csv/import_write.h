// morvcsv import, the writing: a missing list is created as morvek creates
// it; then the list is written anew with the new labels into MORVEK.TMP
// beside it, synced, and renamed over it in one step, so a failure at any
// point leaves the old list whole.
#pragma once
#include <string>
#include <vector>

#include "common/list/list_access.h"
#include "tools/csv/import_check.h"

namespace morv {

// `list` names a missing list and ends in ".LST". MORVEK.LST gets morvek's
// default settings as well. One another program made meanwhile stays.
void CreateListAsMorvek(const std::string& list);

// Every record of the list (locked) as it is, apart from the planned
// labels, which replace their records or follow the last one. "" when done;
// else what to say: the list is as it was (after a failed rename, the new
// content is in MORVEK.TMP, and the text says where).
std::string WriteLabels(const ListAccess& list, const std::vector<PlannedLabel>& labels);

}  // namespace morv
