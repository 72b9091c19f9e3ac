#include "maintenance/rebuild.h"

#include <cerrno>
#include <string>

#include "common/run_error.h"
#include "common/toolkit/console.h"
#include "common/toolkit/screen.h"
#include "maintenance/record_io.h"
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
// order, gives it the list's permissions and forces it to the disk.
void CopyKeptLabels() {
  TidyState& t = Tidy();
  RecordFile out = OpenForUpdate(kTidyTemp);
  RecordFile in = OpenForReading(t.ListName);
  LabelRecord header;
  if (!ReadRecord(in, 0, header)) RunError(EIO, "read", in.path);
  WriteRecord(out, 0, header);
  int next = 1;
  for (int k = 1; k <= t.SlotCount; ++k) {
    const TidyEntry& e = t.TidyTable[k];
    if (!ReadRecord(in, e.record, t.RecordBuffer)) break;
    if (!e.name.empty()) WriteRecord(out, next++, t.RecordBuffer);
  }
  KeepPermissionsOf(t.ListName, out);
  SyncFile(out);
  CloseFile(out);
  CloseFile(in);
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
  RecordFile f = CreateForWriting(kTidyTemp);
  const LabelRecord free_slot = FreeSlotRecord();
  for (int k = 0; k <= Tidy().SlotCount; ++k) WriteRecord(f, k, free_slot);
  CloseFile(f);
}

void RebuildList(std::string_view message) {
  TidyState& t = Tidy();
  for (int k = 1; k <= t.SlotCount; ++k)
    if (t.TidyTable[k].tag) t.TidyTable[k].name.clear();

  CloseList();
  ShowOnMessageRow("Creating Temporary File", kWhite);
  FillBlankRecords();
  ShowOnMessageRow(message, kWhite + kBlink);
  CopyKeptLabels();
  if (!FileOps().rename(kTidyTemp, t.ListName)) RenameFailed();
  PlaceCursor(1, kMessageRow);
  ConClearEol();
}

}  // namespace morv
