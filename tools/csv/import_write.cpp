#include "tools/csv/import_write.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/dos_files.h"
#include "convert/rewrite.h"
#include "editor/list_ops.h"

namespace morv {

void CreateListAsMorvek(const std::string& list) {
  ResetList();
  List().ListName = list.substr(0, list.size() - 4);
  OpenList();
  CloseList();
  std::error_code ec;
  if (std::filesystem::equivalent(ResolveDosName(list), ResolveDosName(kDefaultList), ec)) CreateDefaultSettings();
}

bool WriteLabels(const std::string& list, const std::vector<PlannedLabel>& labels) {
  std::map<int, const LabelRecord*> planned;
  for (const PlannedLabel& p : labels) planned[p.record] = &p.label;
  OldList old(list);
  TempList tmp;
  const int64_t size = old.Size();
  const int whole = static_cast<int>(size / kRecordSize);
  const int last = std::max(whole - 1, planned.empty() ? 0 : planned.rbegin()->first);
  LabelRecord r;
  for (int k = 0; k <= last; ++k) {
    auto p = planned.find(k);
    if (p == planned.end()) old.Read(r.bytes.data(), kRecordSize, int64_t{kRecordSize} * k);
    tmp.Append((p == planned.end() ? r : *p->second).bytes.data(), kRecordSize);
  }
  // A cut-off record after the last whole one stays, unless a label took its place.
  if (last == whole - 1) {
    uint8_t tail[kRecordSize];
    tmp.Append(tail, old.ReadUpTo(tail, kRecordSize, int64_t{kRecordSize} * whole));
  }
  return tmp.ReplaceList(list);
}

}  // namespace morv
