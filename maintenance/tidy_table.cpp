#include "maintenance/tidy_table.h"

#include <fcntl.h>

#include "common/toolkit/console.h"
#include "common/toolkit/screen.h"
#include "maintenance/tidy_exit.h"

namespace morv {
namespace {
TidyState g_tidy;
constexpr int kLastClearedRow = 23;
}  // namespace

TidyState& Tidy() { return g_tidy; }

void ResetTidy() {
  CloseList();
  g_tidy = TidyState{};
}

void CloseList() { g_tidy.list.reset(); }

bool ReadRecord(BufferedReader& f, int k, LabelRecord& r) {
  // Into a copy: a cut-off record leaves the buffer as it was.
  LabelRecord got;
  if (f.ReadUpTo(got.bytes.data(), kRecordSize, static_cast<int64_t>(kRecordSize) * k) != kRecordSize) return false;
  r = got;
  return true;
}

void LoadNames() {
  TidyState& t = g_tidy;
  ClearArea(1, 2, kCols, kLastClearedRow, kWhite, kBlack);
  CloseList();
  t.list = std::make_unique<BufferedReader>(t.ListName, O_RDONLY);
  for (int k = 1; k <= kMaxLabels; ++k) t.TidyTable[k] = TidyEntry{"", static_cast<int16_t>(k), 0};

  t.LoadedCount = 0;
  while (t.LoadedCount < t.SlotCount && ReadRecord(*t.list, t.LoadedCount + 1, t.RecordBuffer)) {
    TidyEntry& e = t.TidyTable[++t.LoadedCount];
    e.name = TrimSpaces(t.RecordBuffer.Name());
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

}  // namespace morv
