/*
 * Turns a list's name into a file opened under a shared lock and takes from it either its labels
 * or one settings byte. Both readers find the path through ListFile and open it through
 * OpenLocked, but they treat trouble differently: the label reader hands back a reason, the
 * settings reader falls back to a default without a word.
 */
#include "tools/print/print_list.h"

#include <fcntl.h>

#include <algorithm>

#include "common/dos_files.h"
#include "common/list/list_access.h"
#include "common/list/list_io.h"

namespace morv {
namespace {

constexpr int kFirstStartNextLabel = 5;
constexpr int kMostNextLabel = 216;

// The file a list name stands for, or "" when neither it nor NAME.LST is there.
std::string ListFile(const std::string& name) {
  // The name as given wins: with both JOBS and JOBS.LST there, JOBS is taken.
  for (const std::string& n : {name, name + ".LST"}) {
    const DosName found = LookUpDosName(n);
    if (found.presence == Presence::kFound) return found.path;
  }
  return "";
}

}  // namespace

bool ReadPrintList(const std::string& name, std::vector<LabelRecord>& labels, std::string& refusal) {
  const std::string path = ListFile(name);
  if (path.empty()) {
    refusal = "cannot find " + name;
    return false;
  }
  // Shared: a label another program saves meanwhile waits for the read.
  ListAccess list;
  const ListProblem p = OpenLocked(list, path, O_RDONLY, true, LockKind::kShared);
  if (p == ListProblem::kCannotOpen || p == ListProblem::kCannotLock) StopFor(list, p, "open");
  if (p != ListProblem::kNone) {
    refusal = p == ListProblem::kMissing ? "cannot find " + name : list.ProblemText(p);
    return false;
  }
  BufferedReader reader(list.fd(), list.path());
  LabelRecord r;
  if (reader.ReadUpTo(r.bytes.data(), kRecordSize, 0) != kRecordSize || r.bytes[kFormatVersionOffset] != kFormatVersion) {
    refusal = path + " is not a version 8 label list (morvstep converts version 7 lists)";
    return false;
  }
  // The records in one read; the labels end at the first free slot.
  const int64_t records = std::max<int64_t>(reader.Size() / kRecordSize - 1, 0);
  // Record 0 holds the format version and is not counted, nor is a part record at the end: five
  // and a half records give 4. The check comes before the resize, so it bounds the memory taken.
  if (records > kMostPrintedLabels) {
    refusal = path + " holds " + std::to_string(records) + " records, more than the " +
              std::to_string(kMostPrintedLabels) + " labels morvprint prints in one run";
    return false;
  }
  labels.resize(static_cast<std::size_t>(records));
  reader.Read(labels.data(), labels.size() * kRecordSize, kRecordSize);
  // Records in use behind a free slot are dropped too: used, used, free, used leaves 2 labels.
  labels.erase(std::find_if(labels.begin(), labels.end(), IsFreeSlot), labels.end());
  return true;
}

int NextLabelSetting() {
  const std::string path = ListFile("MORVEK.LST");
  ListAccess settings;
  if (path.empty() || OpenLocked(settings, path, O_RDONLY, true, LockKind::kShared) != ListProblem::kNone)
    return kFirstStartNextLabel;
  uint8_t next = 0;
  BufferedReader reader(settings.fd(), settings.path());
  if (reader.ReadUpTo(&next, 1, kNextLabelByte) != 1) return kFirstStartNextLabel;
  // A byte goes up to 255, so a stored 230 comes back as 216.
  return std::min<int>(next, kMostNextLabel);
}

}  // namespace morv
