/*
 * Keeps the program's one TidyState and brings the list from disk into the label table in two
 * steps. ReadList opens the list if need be, locks it and copies it whole into as_read; LoadNames
 * then fills the table from that copy without touching the file. Problems are not returned to the
 * caller: they end the program from here, mostly by a thrown TidyExit.
 */
#include "maintenance/tidy_table.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "common/dos_files.h"
#include "common/run_error.h"
#include "common/toolkit/console.h"
#include "common/toolkit/screen.h"
#include "maintenance/tidy_exit.h"

namespace morv {
namespace {
TidyState g_tidy;
constexpr int kLastClearedRow = 23;

}  // namespace

// For writing where it can be (the rewrite's lock is exclusive then); a
// list this user may not write is still rewritten, by a rename.
void OpenList() {
  TidyState& t = g_tidy;
  if (t.list.is_open()) return;
  const std::string path = LookUpOrStop(t.ListName).path;
  ListProblem p = t.list.Open(path, O_RDWR, true);
  // A refused write permission or a read-only file system gets a second try for reading; other
  // problems go straight to EndFor.
  if (p == ListProblem::kCannotOpen && (t.list.error() == EACCES || t.list.error() == EROFS))
    p = t.list.Open(path, O_RDONLY, true);
  if (p != ListProblem::kNone) EndFor(t.list, p);
}

TidyState& Tidy() { return g_tidy; }

void ResetTidy() {
  CloseList();
  g_tidy = TidyState{};
}

void CloseList() { g_tidy.list.Close(); }

bool ReadRecord(const std::vector<uint8_t>& list, int k, LabelRecord& r) {
  // Record 0 is the header, so label k starts k whole records into the file.
  const std::size_t at = static_cast<std::size_t>(kRecordSize) * static_cast<std::size_t>(k);
  // A cut-off record leaves the buffer as it was.
  if (k < 0 || at + kRecordSize > list.size()) return false;
  std::copy_n(list.begin() + static_cast<std::ptrdiff_t>(at), kRecordSize, r.bytes.begin());
  return true;
}

void ReadList(LockKind kind) {
  TidyState& t = g_tidy;
  OpenList();
  if (ListProblem p = t.list.Lock(kind); p != ListProblem::kNone) EndFor(t.list, p);
  t.as_read.resize(static_cast<std::size_t>(t.list.Size()));
  const int64_t got = ReadAt(t.list.fd(), t.as_read.data(), t.as_read.size(), 0);
  if (got < 0) RunError(errno, "read", t.list.path());
  // After a short read the copy shrinks to the bytes that came, so ReadRecord's bounds test
  // refuses records that were not read.
  t.as_read.resize(static_cast<std::size_t>(got));
  t.held = kind == LockKind::kExclusive;
  if (!t.held) t.list.Unlock();
}

void LoadNames() {
  TidyState& t = g_tidy;
  ClearArea(1, 2, kCols, kLastClearedRow, kWhite, kBlack);
  // Slots past the last label are reset too, or names and tags from the pass before would stay in
  // them.
  for (int k = 1; k <= kMaxLabels; ++k) t.TidyTable[k] = TidyEntry{"", static_cast<int16_t>(k), 0};

  t.LoadedCount = 0;
  while (t.LoadedCount < t.SlotCount && ReadRecord(t.as_read, t.LoadedCount + 1, t.RecordBuffer)) {
    TidyEntry& e = t.TidyTable[++t.LoadedCount];
    e.name = TrimSpaces(t.RecordBuffer.Name());
    // The count went up before the name was known, so a blank one takes it back. With records A,
    // B, blank, D it ends at 2 and D is not loaded.
    if (e.name.empty()) {
      --t.LoadedCount;
      break;
    }
  }

  if (t.LoadedCount == 0) {
    ConWrite("No labels exist in list file.");
    ConLineEnd();
    ConWrite("Cannot delete or sort non-existent labels.");
    ConLineEnd();
    throw TidyExit{0};
  }
}

void EndWithLines(std::initializer_list<std::string> lines, int code) {
  ClearArea(1, 2, kCols, kRows, kWhite, kBlack);
  PlaceCursor(1, 3);
  for (const std::string& line : lines) {
    ConWrite(line);
    ConLineEnd();
  }
  throw TidyExit{code};
}

std::string UnchangedText() {
  if (!g_tidy.rewritten) return "Nothing was changed.";
  return g_tidy.ListName + " holds the changes made before; nothing else was changed.";
}

void EndFor(const ListAccess& file, ListProblem problem) {
  if (problem == ListProblem::kCannotOpen || problem == ListProblem::kCannotLock) StopFor(file, problem, "open");
  EndWithLines({file.ProblemText(problem), UnchangedText()}, 1);
}

}  // namespace morv
