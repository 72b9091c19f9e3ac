#include "tools/csv/import_write.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/dos_files.h"
#include "common/list/list_io.h"
#include "common/list/list_names.h"
#include "common/list/new_list.h"
#include "common/list/list_file.h"

namespace morv {

int CreateListAsMorvek(const std::string& list, const std::vector<PlannedLabel>& labels) {
  // Neither is there yet: the same path is the same file to be.
  std::error_code ec;
  const bool default_list = std::filesystem::weakly_canonical(ResolveDosName(list), ec) ==
                            std::filesystem::weakly_canonical(ResolveDosName(kDefaultList), ec);
  std::vector<uint8_t> bytes = NewListBytes(kMaxLabels, default_list ? NewList::kWithDefaultSettings : NewList::kBlank);
  for (const PlannedLabel& p : labels) {
    const std::size_t at = static_cast<std::size_t>(p.record) * kRecordSize;
    if (bytes.size() < at + kRecordSize) bytes.resize(at + kRecordSize);
    std::copy(p.label.bytes.begin(), p.label.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return CreateWhole(ResolveDosName(list), bytes);
}

std::string WriteLabels(const ListAccess& list, const std::vector<PlannedLabel>& labels) {
  std::map<int, const LabelRecord*> planned;
  for (const PlannedLabel& p : labels) planned[p.record] = &p.label;
  RewriteFile tmp;
  if (ListProblem p = tmp.Start(list.path(), {kTempName}); p != ListProblem::kNone) return tmp.ProblemText(p) + "\n";
  BufferedReader old(list.fd(), list.path());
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
  if (tmp.ReplaceList() == 0) return "";
  return "ERROR: Could not rename\n" + list.path() + " is unchanged; its new content is " + tmp.Location() + "\n";
}

}  // namespace morv
