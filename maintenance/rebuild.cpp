#include "maintenance/rebuild.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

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

// Copies the header and the kept labels into the temporary file, in table
// order, and renames it over the list. The rename's error, 0 when done.
int CopyKeptLabels() {
  TidyState& t = Tidy();
  RewriteFile out(kTidyTemp, RewriteFile::kOverExisting);
  {
    BufferedReader in(t.ListName, O_RDONLY);
    LabelRecord header;
    if (!ReadRecord(in, 0, header)) RunError(EIO, "read", in.path());
    out.Append(header.bytes.data(), kRecordSize);
    for (int k = 1; k <= t.SlotCount; ++k) {
      const TidyEntry& e = t.TidyTable[k];
      if (!ReadRecord(in, e.record, t.RecordBuffer)) break;
      if (!e.name.empty()) out.Append(t.RecordBuffer.bytes.data(), kRecordSize);
    }
  }
  return out.ReplaceList(t.ListName);
}

[[noreturn]] void RenameFailed() {
  const std::string& list = Tidy().ListName;
  ClearArea(1, 2, kCols, kRows, kWhite, kBlack);
  PlaceCursor(1, 3);
  ConWrite("ERROR: Could not rename");
  ConLineEnd();
  ConWrite(list + " is unchanged.");
  ConLineEnd();
  // The list may lie elsewhere: say where the temporary file is.
  ConWrite("Its new content is in " + std::string(kTidyTemp) + " in the current directory.");
  ConLineEnd();
  throw TidyExit{0};
}

}  // namespace

LabelRecord FreeSlotRecord() {
  LabelRecord r;
  r.SetName(std::string(kNameMax, ' '));
  for (int i = 1; i <= kLineCount; ++i) r.SetLine(i, std::string(kLineMax, ' '));
  return r;
}

void FillBlankRecords() {
  RewriteFile f(kTidyTemp);
  const LabelRecord free_slot = FreeSlotRecord();
  for (int k = 0; k <= Tidy().SlotCount; ++k) f.Append(free_slot.bytes.data(), kRecordSize);
  f.Close();
}

void RebuildList(std::string_view message) {
  TidyState& t = Tidy();
  for (int k = 1; k <= t.SlotCount; ++k)
    if (t.TidyTable[k].tag) t.TidyTable[k].name.clear();

  CloseList();
  ShowOnMessageRow("Creating Temporary File", kWhite);
  FillBlankRecords();
  ShowOnMessageRow(message, kWhite + kBlink);
  if (CopyKeptLabels() != 0) RenameFailed();
  PlaceCursor(1, kMessageRow);
  ConClearEol();
}

}  // namespace morv
