// morvtidy on a list from outside: the start-up checks, LoadNames, the
// browser's preview of each record under the cursor, and the rebuilds that
// delete, sort or only sort. The input's first byte picks the way
// (TidyWay), the rest is MORVEK.LST. Afterwards the list must be what the
// format's tables (list_model.h) and the browser's keys, walked here, say:
// the old header, the labels not tagged byte for byte (in their old order,
// or sorted by name in byte order), then free slots up to the old number of
// records.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
#include "fuzz/list_model.h"
#include "maintenance/start_up.h"
#include "maintenance/tidy_main.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

using namespace model;

// A free slot as morvtidy writes it: a name of 20 spaces, modes and
// justifications 0, lines of 56 spaces, the rest 0.
const std::string& TidyFreeSlot() {
  static const std::string kSlot = [] {
    std::string r(kV8Size, '\0');
    PutText(r, kName, std::string(20, ' '));
    for (Field line : kLine) PutText(r, line, std::string(56, ' '));
    return r;
  }();
  return kSlot;
}

std::vector<std::string_view> Labels(std::string_view list, int slots) {
  std::vector<std::string_view> labels;
  for (int k = 1; k <= LabelCount(list, slots); ++k) labels.push_back(Record(list, k));
  return labels;
}

std::string_view NameOf(std::string_view record) { return Trimmed(Text(record, kName)); }

std::vector<std::string_view> Names(const std::vector<std::string_view>& labels) {
  std::vector<std::string_view> names;
  for (std::string_view label : labels) names.push_back(NameOf(label));
  return names;
}

std::vector<std::string_view> Sorted(std::vector<std::string_view> labels) {
  std::sort(labels.begin(), labels.end());
  return labels;
}

// The browser from the top of the list with the keys from `at` on: the
// positions tagged when Enter or Esc (`key`) ended it.
std::vector<int> Browse(const std::vector<int>& keys, std::size_t& at, int& key) {
  int top = 0, row = 3;
  std::vector<int> tagged;
  for (key = 0; at < keys.size() && key != kEnter && key != kEsc;) {
    key = keys[at++];
    const int p = row + top - 2;
    if (key == kDown) ++row;
    if (key == kUp) --row;
    if (key == kSpace) {
      auto it = std::find(tagged.begin(), tagged.end(), p);
      if (it == tagged.end()) tagged.push_back(p);
      else tagged.erase(it);
    }
    if (key == kPgDn || key == kPgUp) {
      top += key == kPgDn ? 12 : -12;
      row = key == kPgDn ? 14 : 3;
    }
    if (key == kHome || key == kEnd) {
      top = key == kHome ? 0 : 987;
      row = key == kHome ? 3 : 14;
    }
    if (row < 3) row = 3, --top;
    if (row > 14) row = 14, ++top;
    top = std::clamp(top, 0, 987);
  }
  return tagged;
}

// The labels the run keeps, in the order the browser's rounds and the
// sorts leave them (labels of equal names in an order of their own).
std::vector<std::string_view> Kept(std::vector<std::string_view> labels, const std::vector<int>& keys, int way) {
  if (way == kOnlySort) {
    std::stable_sort(labels.begin(), labels.end(), [](auto a, auto b) { return NameOf(a) < NameOf(b); });
    return labels;
  }
  std::size_t at = 0;
  int key = 0;
  while (!labels.empty() && key != kEsc) {
    const std::vector<int> tagged = Browse(keys, at, key);
    if (key != kEnter) break;
    std::vector<std::string_view> left;
    for (std::size_t p = 1; p <= labels.size(); ++p)
      if (std::find(tagged.begin(), tagged.end(), static_cast<int>(p)) == tagged.end()) left.push_back(labels[p - 1]);
    labels = left;
    if (way == kDeleteAndSort)
      std::stable_sort(labels.begin(), labels.end(), [](auto a, auto b) { return NameOf(a) < NameOf(b); });
  }
  return labels;
}

bool RebuiltRight(std::string_view before, std::string_view after, const std::vector<int>& keys, int way) {
  const int slots = std::min<int>(static_cast<int>(before.size() / kV8Size) - 1, model::kMaxLabels);
  const std::vector<std::string_view> old = Labels(before, slots);
  if (old.empty()) return after == before;  // no label: nothing to do
  if (after.size() != std::size_t(slots + 1) * kV8Size || Record(after, 0) != Record(before, 0)) return false;
  const std::vector<std::string_view> want = Kept(old, keys, way), kept = Labels(after, slots);
  for (int k = static_cast<int>(kept.size()) + 1; k <= slots; ++k)
    if (Record(after, k) != TidyFreeSlot()) return false;
  if (way == kDelete) return kept == want;
  // Sorted: where names are equal, which of their labels stands where (and
  // which one a later round's tag took) is the sort's own.
  const std::vector<std::string_view> a = Sorted(old), b = Sorted(kept);
  return Names(kept) == Names(want) && std::includes(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // Tags here and there, a rebuild, then another round over the new list.
  static const std::vector<int> kBrowse{kSpace, kDown, kDown, kSpace, kPgDn, kSpace, kEnd, kSpace, kUp, kHome,
                                        kDown,  kEnter, kDown, kSpace, kPgDn, kUp,   kEnter, kEsc};
  const int way = data[0] % 3;
  std::vector<int> keys;
  switch (way) {
    case kOnlySort: keys = {'Y'}; break;
    case kDelete: keys = {'N', 'N'}; break;
    default: keys = {'N', 'Y'}; break;
  }
  keys.insert(keys.end(), kBrowse.begin(), kBrowse.end());
  ResetMorvtidy();
  Files().Clear();
  const std::string_view list = Bytes(data + 1, size - 1);
  Files().Put(std::string(kDefaultList), list);
  FuzzBackend().keys.assign(keys.begin(), keys.end());
  const bool ended = RunToEnd([] { RunTidy({}); });
  ResetMorvtidy();
  Expect(ended && RebuiltRight(list, Files().Get(std::string(kDefaultList)), kBrowse, way));
  return 0;
}
