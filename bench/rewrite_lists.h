// The lists the benchmarks rewrite: version 8 lists of labels without
// pictures, their names out of order for the sort, and 7.x and 6.x lists.
#pragma once
#include <string>

#include "common/list/list_file.h"
#include "convert/lift.h"
#include "convert/v7_record.h"

namespace morv {

inline std::string RecordBytes(const LabelRecord& r, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(r.bytes.data()), size);
}

inline LabelRecord UnsortedLabel(int k) {
  LabelRecord r = BlankRecord();
  r.SetName("LABEL " + std::to_string((k * 7919) % 1000));  // out of order, for the sort
  for (int i = 1; i <= kLineCount; ++i) r.SetLine(i, "Line " + std::to_string(i) + " of label " + std::to_string(k));
  return r;
}

// `labels` labels in as many records and the header.
inline std::string TidyList(int labels) {
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  std::string s = RecordBytes(header, kRecordSize);
  for (int k = 1; k <= labels; ++k) s += RecordBytes(UnsortedLabel(k), kRecordSize);
  return s;
}

inline std::string V7List(int records) {
  std::string s = RecordBytes(BlankRecord(), kV7RecordSize);
  for (int k = 1; k < records; ++k) s += RecordBytes(UnsortedLabel(k), kV7RecordSize);
  return s;
}

inline std::string V6List() {
  std::string s;
  for (int k = 1; k <= kV6Labels; ++k) {
    std::string r(kV6RecordSize, ' ');
    std::string name = "LABEL " + std::to_string(k);
    r.replace(0, name.size(), name);
    for (int i = 0; i < kLineCount; ++i) {
      std::size_t block = kV6LineBlock + kV6LineBlockSize * i;
      r[block] = static_cast<char>('1' + i % 4);
      std::string line = "Line " + std::to_string(i + 1);
      r.replace(block + 1, line.size(), line);
    }
    s += r;
  }
  return s;
}

}  // namespace morv
