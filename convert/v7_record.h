// A 7.x list: records of 316 bytes, the first 316 bytes of a LabelRecord
// field for field, record 0 the header. The lists morvlift writes have 1001.
#pragma once
#include <cstdint>

#include "common/list/list_file.h"

namespace morv {

constexpr int kV7RecordSize = kPictureOffset;
constexpr int kV7ListRecords = kMaxLabels + 1;
constexpr int64_t kV7ListSize = int64_t{kV7RecordSize} * kV7ListRecords;

}  // namespace morv
