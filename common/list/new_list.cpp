#include "common/list/new_list.h"

#include "common/dos_files.h"
#include "common/list/list_file.h"

namespace morv {

std::vector<uint8_t> NewListBytes(int records, NewList kind) {
  const LabelRecord blank = BlankRecord();
  LabelRecord header = blank;
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  if (kind == NewList::kWithDefaultSettings) CreateDefaultSettings(header);
  std::vector<uint8_t> bytes;
  const int64_t free_space = FreeSpace();
  for (int k = 0; k <= records; ++k) {
    if (free_space - static_cast<int64_t>(bytes.size()) <= kRecordSize) continue;
    const LabelRecord& r = bytes.empty() ? header : blank;
    bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  }
  if (bytes.size() <= kFormatVersionOffset) bytes.resize(kFormatVersionOffset + 1);
  bytes[kFormatVersionOffset] = kFormatVersion;
  return bytes;
}

}  // namespace morv
