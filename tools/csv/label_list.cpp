/*
 * Opens a list under a lock and tells a current list from a missing or older one by the version
 * byte in record 0. The labels are then read through the same ListAccess.
 */
#include "tools/csv/label_list.h"

#include <fcntl.h>

#include "common/dos_files.h"

namespace morv {

bool OpenCsvList(const std::string& path, LockKind kind, ListAccess& list, ListKind& found, std::ostream& err) {
  // An export needs no write access.
  const int flags = kind == LockKind::kShared ? O_RDONLY : O_RDWR;
  ListProblem p = OpenLocked(list, LookUpOrStop(path).path, flags, true, kind);
  found = ListKind::kVersion8;
  // A missing list is no failure here, because the callers differ: an export refuses it, an import
  // creates it.
  if (p == ListProblem::kMissing) {
    found = ListKind::kMissing;
    return true;
  }
  if (p == ListProblem::kCannotOpen || p == ListProblem::kCannotLock) StopFor(list, p, "open");
  if (p != ListProblem::kNone) {
    err << "morvcsv: " << list.ProblemText(p) << "\n";
    return false;
  }
  LabelRecord header;
  // An older list, which morvstep converts first.
  if (!list.ReadRecord(0, header) || header.bytes[kFormatVersionOffset] != kFormatVersion)
    found = ListKind::kOtherFormat;
  return true;
}

std::vector<LabelRecord> ReadLabels(const ListAccess& list) {
  std::vector<LabelRecord> labels;
  // With `labels` still empty the first read is record 1, just past the header in record 0.
  LabelRecord r;
  while (list.ReadRecord(static_cast<int>(labels.size()) + 1, r) && !IsFreeSlot(r)) labels.push_back(r);
  return labels;
}

}  // namespace morv
