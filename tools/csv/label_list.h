// A list as morvcsv reads it: opened and locked, its kind, and its labels.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "common/list/list_access.h"
#include "common/list/list_file.h"

namespace morv {

enum class ListKind { kMissing, kOtherFormat, kVersion8 };

// Opens the list `path` (a DOS name) and locks it as `kind`: shared for an
// export, exclusive from an import's first read to its rename. kMissing when
// there is none; a list that cannot be used (not a file, too short to be a
// list) is said on `err` and false; a failing open or lock is the run-time
// stop.
bool OpenCsvList(const std::string& path, LockKind kind, ListAccess& list, ListKind& found, std::ostream& err);

// Records 1, 2 ... up to the first free slot or the end of the file; entry
// k - 1 is record k.
std::vector<LabelRecord> ReadLabels(const ListAccess& list);

}  // namespace morv
