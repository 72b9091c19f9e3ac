#include "maintenance/rebuild.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "common/dos_files.h"
#include "common/list/list_io.h"
#include "common/run_error.h"
#include "common/toolkit/console.h"
#include "common/toolkit/screen.h"
#include "maintenance/tidy_exit.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

constexpr int kMessageRow = 24;

void ShowOnMessageRow(std::string_view text, int fg) {
  PlaceCursor(1, kMessageRow);
  ConClearEol();
  PutCentred(kMessageRow, fg, kBlack, text);
  Refresh();
}

// The list locked against every other program until the new one has taken
// its name, and read again: when it is no longer as it was read (another
// program saved a label, or rewrote it), nothing is written.
void LockUnchangedList() {
  TidyState& t = Tidy();
  OpenList();
  if (ListProblem p = t.list.Lock(LockKind::kExclusive); p != ListProblem::kNone) EndFor(t.list, p);
  std::vector<uint8_t> now(static_cast<std::size_t>(t.list.Size()));
  const int64_t got = ReadAt(t.list.fd(), now.data(), now.size(), 0);
  if (got < 0) RunError(errno, "read", t.list.path());
  now.resize(static_cast<std::size_t>(got));
  if (now == t.as_read) return;
  const std::string changed = t.ListName + " was changed by another program while MORVTIDY ran.";
  if (t.rewritten) EndWithLines({changed, UnchangedText(), "Run MORVTIDY again."}, 1);
  EndWithLines({changed, "Nothing was changed; run MORVTIDY again."}, 1);
}

// The list anew: the header and the kept labels in table order, then free
// slots up to the records it had.
std::vector<uint8_t> KeptLabels() {
  TidyState& t = Tidy();
  LabelRecord header;
  if (!ReadRecord(t.as_read, 0, header)) RunError(EIO, "read", t.list.path());
  const std::size_t size = static_cast<std::size_t>(t.SlotCount + 1) * kRecordSize;
  std::vector<uint8_t> list(header.bytes.begin(), header.bytes.end());
  list.reserve(size);
  for (int k = 1; k <= t.SlotCount; ++k) {
    const TidyEntry& e = t.TidyTable[k];
    if (!ReadRecord(t.as_read, e.record, t.RecordBuffer)) break;
    if (!e.name.empty()) list.insert(list.end(), t.RecordBuffer.bytes.begin(), t.RecordBuffer.bytes.end());
  }
  const LabelRecord free_slot = FreeSlotRecord();
  while (list.size() < size) list.insert(list.end(), free_slot.bytes.begin(), free_slot.bytes.end());
  return list;
}

[[noreturn]] void RenameFailed(const RewriteFile& out) {
  // The list may lie elsewhere: say where the temporary file is.
  const std::string where = out.path() == kTidyTemp ? std::string(kTidyTemp) + " in the current directory"
                                                     : out.Location();
  EndWithLines({"ERROR: Could not rename", Tidy().ListName + " is unchanged.",
                "Its new content is in " + where + "."},
               1);
}

}  // namespace

LabelRecord FreeSlotRecord() {
  LabelRecord r;
  r.SetName(std::string(kNameMax, ' '));
  for (int i = 1; i <= kLineCount; ++i) r.SetLine(i, std::string(kLineMax, ' '));
  return r;
}

void RebuildList(std::string_view message) {
  TidyState& t = Tidy();
  for (int k = 1; k <= t.SlotCount; ++k)
    if (t.TidyTable[k].tag) t.TidyTable[k].name.clear();

  // A list locked since it was read is as it was read.
  if (!t.held) LockUnchangedList();
  ShowOnMessageRow("Creating Temporary File", kWhite);
  RewriteFile out;
  if (ListProblem p = out.Start(t.list.path(), {std::string(kTidyTemp)}); p != ListProblem::kNone) {
    if (p == ListProblem::kCannotOpen || p == ListProblem::kCannotLock) StopFor(t.list, p, "create");
    EndWithLines({out.ProblemText(p), UnchangedText()}, 1);
  }
  ShowOnMessageRow(message, kWhite + kBlink);
  std::vector<uint8_t> list = KeptLabels();
  out.Append(list.data(), list.size());
  if (out.ReplaceList() != 0) RenameFailed(out);
  t.rewritten = true;
  // What was written is the list now; its lock went with the old file, and
  // the next rebuild opens the new one.
  t.as_read = std::move(list);
  t.held = false;
  CloseList();
  PlaceCursor(1, kMessageRow);
  ConClearEol();
}

}  // namespace morv
