// morvcsv import, the writing: a missing list is created as morvek creates
// it, with the new labels in it; a list already there is written anew with
// the new labels into MORVEK.TMP beside it, synced, and renamed over it in
// one step, so a failure at any point leaves the old list whole.
#pragma once
#include <string>
#include <vector>

#include "common/list/list_access.h"
#include "tools/csv/import_check.h"

namespace morv {

// `list` names a missing list and ends in ".LST": made whole, as morvek
// makes a list (MORVEK.LST with morvek's default settings as well), with
// the planned labels in their records. 0 when made; EEXIST when another
// program made the list meanwhile: it stays as that program made it.
int CreateListAsMorvek(const std::string& list, const std::vector<PlannedLabel>& labels);

// Every record of the list (locked) as it is, apart from the planned
// labels, which replace their records or follow the last one. "" when done;
// else what to say: the list is as it was (after a failed rename, the new
// content is in MORVEK.TMP, and the text says where).
std::string WriteLabels(const ListAccess& list, const std::vector<PlannedLabel>& labels);

}  // namespace morv
