#include "common/list/name_table.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "common/dos_files.h"
#include "common/pstring.h"
#include "common/run_error.h"
#include "common/text/cp437.h"

namespace morv {

NamesRead ReadNames(int fd, const std::string& path, LabelNames& table, void (*progress)(int record)) {
  // In pieces of 64 records into one buffer, each name taken where it lies:
  // a buffer for all of a long list would be new memory the kernel has to
  // fault in at every read (a save reads them all again each time).
  constexpr int kPiece = 64;
  std::array<uint8_t, static_cast<std::size_t>(kRecordSize) * kPiece> piece;
  NamesRead read;
  int first = 1, held = 0;        // the piece holds records first .. first + held - 1
  const uint8_t* last = nullptr;  // the last record looked at, while the piece holds it
  for (int k = 1;; ++k) {
    if (progress && k <= kMaxLabels) progress(k);
    if (k == first + held) {
      if (last) std::copy_n(last, kRecordSize, read.last.bytes.begin());
      last = nullptr;
      // Never past the record after the table's last.
      const int wanted = std::min(kPiece, kMaxLabels + 2 - k);
      const int64_t got =
          ReadAt(fd, piece.data(), static_cast<std::size_t>(wanted) * kRecordSize, static_cast<int64_t>(k) * kRecordSize);
      if (got < 0) RunError(errno, "read", path);
      first = k;
      held = static_cast<int>(got / kRecordSize);
    }
    // The end of the file, or a cut-off record, which is no record.
    if (k >= first + held) break;
    const uint8_t* record = piece.data() + static_cast<std::ptrdiff_t>(kRecordSize) * (k - first);
    const std::string_view name = PStringView(record + kNameOffset, kNameMax);
    const bool free_slot = TrimSpacesView(name).empty();
    if (!free_slot && k > kMaxLabels) {
      read.more = true;
      break;
    }
    last = record;
    read.got_record = true;
    if (free_slot) break;
    read.count = static_cast<int16_t>(k);
    table[static_cast<std::size_t>(k)] = name;
  }
  if (last) std::copy_n(last, kRecordSize, read.last.bytes.begin());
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
