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
  std::map<int, const LabelRecord*> planned;
  for (const PlannedLabel& p : labels) planned[p.record] = &p.label;
  // Written record by record, never all in memory: the list as morvek makes
  // it, each planned label in place of its blank record, and those the free
  // space left no blank for after them (a header of zeros but the version
  // byte where not even the header was left).
  return CreateWhole(ResolveDosName(list), [&](BufferedWriter& out) {
    int record = 0;
    bool ok = true;
    auto append = [&](const LabelRecord& r, std::size_t size = kRecordSize) {
      ok = ok && out.Append(r.bytes.data(), size);
      ++record;
    };
    ForEachNewRecord(kMaxLabels, default_list ? NewList::kWithDefaultSettings : NewList::kBlank,
                     [&](const LabelRecord& r) {
                       auto p = planned.find(record);
                       append(p == planned.end() ? r : *p->second);
                     });
    LabelRecord zeros{};
    zeros.bytes[kFormatVersionOffset] = kFormatVersion;
    if (record == 0) append(zeros, planned.empty() ? kFormatVersionOffset + 1 : kRecordSize);
    zeros.bytes[kFormatVersionOffset] = 0;
    for (auto p = planned.lower_bound(record); p != planned.end(); ++p) {
      while (record < p->first) append(zeros);
      append(*p->second);
    }
    return ok;
  });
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
