#include "common/list/name_table.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "common/dos_files.h"
#include "common/run_error.h"
#include "common/text/cp437.h"

namespace morv {

NamesRead ReadNames(int fd, const std::string& path, LabelNames& table, void (*progress)(int record)) {
  // The records the table can take and the one after them, in one read: a
  // save reads them all again each time. Never zeroed: a short list touches
  // only the memory its records fill.
  constexpr std::size_t kSize = static_cast<std::size_t>(kRecordSize) * (kMaxLabels + 1);
  const auto bytes = std::make_unique_for_overwrite<uint8_t[]>(kSize);
  const int64_t got = ReadAt(fd, bytes.get(), kSize, kRecordSize);
  if (got < 0) RunError(errno, "read", path);
  const int records = static_cast<int>(got / kRecordSize);
  NamesRead read;
  for (int k = 1;; ++k) {
    if (progress && k <= kMaxLabels) progress(k);
    // The end of the file, or a cut-off record, which is no record.
    if (k > records) break;
    LabelRecord r;
    std::copy_n(bytes.get() + static_cast<std::ptrdiff_t>(kRecordSize) * (k - 1), kRecordSize, r.bytes.begin());
    if (!IsFreeSlot(r) && k > kMaxLabels) {
      read.more = true;
      break;
    }
    read.last = r;
    read.got_record = true;
    if (IsFreeSlot(r)) break;
    read.count = static_cast<int16_t>(k);
    table[static_cast<std::size_t>(k)] = r.Name();
  }
  return read;
}

std::string NameKey(std::string_view name) { return FoldCase(TrimSpacesView(name)); }

namespace {

// The first of `count` names (`name_of` 0..count-1) stored as `wanted` is,
// else the first the same in any case; -1 for none.
template <typename NameOf>
int FindAmong(int count, NameOf name_of, std::string_view wanted) {
  const std::string_view exact = TrimSpacesView(wanted);
  for (int k = 0; k < count; ++k)
    if (TrimSpacesView(name_of(k)) == exact) return k;
  const std::string key = FoldCase(exact);
  for (int k = 0; k < count; ++k)
    if (NameKey(name_of(k)) == key) return k;
  return -1;
}

}  // namespace

int FindName(const LabelNames& table, int count, std::string_view name) {
  return FindAmong(count, [&](int k) -> std::string_view { return table[static_cast<std::size_t>(k + 1)]; }, name) + 1;
}

int FindLabel(std::span<const LabelRecord> labels, std::string_view name) {
  return FindAmong(static_cast<int>(labels.size()),
                   [&](int k) { return labels[static_cast<std::size_t>(k)].Name(); }, name);
}

SaveSlot ChooseSaveSlot(const LabelNames& table, int count, std::string_view name) {
  if (int k = FindName(table, count, name)) return {SaveSlot::kExisting, k};
  if (count >= kMaxLabels) return {SaveSlot::kFull, 0};
  return {SaveSlot::kNew, count + 1};
}

}  // namespace morv
