/*
 * Produces the records of a new list one at a time through a callback, or gathers them in memory
 * by way of that same callback.
 */
#include "common/list/new_list.h"

#include "common/dos_files.h"
#include "common/list/list_file.h"

namespace morv {

void ForEachNewRecord(int records, NewList kind, const std::function<void(const LabelRecord&)>& each) {
  const LabelRecord blank = BlankRecord();
  LabelRecord header = blank;
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  if (kind == NewList::kWithDefaultSettings) CreateDefaultSettings(header);
  const int64_t free_space = FreeSpace();
  int64_t size = 0;
  for (int k = 0; k <= records; ++k) {
    // The free space is measured once and must exceed a record, not just equal it: room for
    // exactly two records yields the header alone.
    if (free_space - size <= kRecordSize) continue;
    each(size == 0 ? header : blank);
    size += kRecordSize;
  }
}

std::vector<uint8_t> NewListBytes(int records, NewList kind) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(records + 1) * kRecordSize);
  ForEachNewRecord(records, kind, [&](const LabelRecord& r) { bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end()); });
  // Empty when not even the header fitted; growing it makes the version byte exist before it is
  // set.
  if (bytes.size() <= kFormatVersionOffset) bytes.resize(kFormatVersionOffset + 1);
  bytes[kFormatVersionOffset] = kFormatVersion;
  return bytes;
}

}  // namespace morv
