// morvtidy on a list from outside: the start-up checks, LoadNames, the
// browser's preview of each record under the cursor, and the rebuilds that
// delete, sort or only sort. The input's first byte picks the way
// (TidyWay), the rest is MORVEK.LST. A sort alone must keep the header and
// every label, byte for byte.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_file.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
#include "maintenance/start_up.h"
#include "maintenance/tidy_main.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

// The label records of a list, up to its first free slot, in byte order.
std::vector<std::string> SortedLabels(std::string_view list) {
  std::vector<std::string> labels;
  for (std::size_t at = kRecordSize; at + kRecordSize <= list.size() && labels.size() < kMaxLabels;
       at += kRecordSize) {
    LabelRecord r;
    std::copy_n(list.begin() + static_cast<std::ptrdiff_t>(at), kRecordSize, r.bytes.begin());
    if (IsFreeSlot(r)) break;
    labels.emplace_back(list.substr(at, kRecordSize));
  }
  std::sort(labels.begin(), labels.end());
  return labels;
}

bool SameLabels(std::string_view before, std::string_view after) {
  return before.substr(0, kRecordSize) == after.substr(0, kRecordSize) && SortedLabels(before) == SortedLabels(after);
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // Tags here and there, a rebuild, then another round over the new list.
  static const std::vector<int> kBrowse{kSpace, kDown, kDown, kSpace, kPgDn, kSpace, kEnd, kSpace, kUp, kHome,
                                        kDown,  kEnter, kDown, kSpace, kPgDn, kUp,   kEnter, kEsc};
  std::vector<int> keys;
  switch (data[0] % 3) {
    case kOnlySort: keys = {'Y'}; break;
    case kDelete: keys = {'N', 'N'}; break;
    default: keys = {'N', 'Y'}; break;
  }
  keys.insert(keys.end(), kBrowse.begin(), kBrowse.end());
  ResetToolkit();
  ResetTidy();
  Files().Clear();
  const std::string_view list = Bytes(data + 1, size - 1);
  Files().Put(std::string(kDefaultList), list);
  FuzzBackend().keys.assign(keys.begin(), keys.end());
  const bool ended = RunToEnd([] { Run({"morvtidy"}); });
  ResetTidy();
  if (ended && data[0] % 3 == kOnlySort) Expect(SameLabels(list, Files().Get(std::string(kDefaultList))));
  return 0;
}
