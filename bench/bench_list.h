// The benchmarks' list: labels that each have five lines in changing modes
// and a picture.
#pragma once
#include <fstream>
#include <random>
#include <string>

#include "common/list_file.h"

namespace morv {

// The header, `labels` labels and one free slot.
inline void WriteBenchList(const char* path, int labels) {
  std::mt19937 rng(8);
  std::ofstream f(path, std::ios::binary);
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  f.write(reinterpret_cast<const char*>(header.bytes.data()), kRecordSize);
  for (int k = 1; k <= labels; ++k) {
    LabelRecord r = BlankRecord();
    r.SetName("LABEL " + std::to_string(k));
    for (int i = 1; i <= kLineCount; ++i) {
      r.SetLine(i, "Line " + std::to_string(i) + " of label " + std::to_string(k));
      r.SetMode(i, static_cast<uint8_t>(1 + (k + i) % 4));
      r.SetJustification(i, static_cast<uint8_t>(1 + i % 3));
    }
    for (int b = 4; b < 576; ++b) r.Picture()[b] = static_cast<uint8_t>(rng());
    r.SetGraphicFlag(1);
    f.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  }
  LabelRecord end = BlankRecord();
  f.write(reinterpret_cast<const char*>(end.bytes.data()), kRecordSize);
}

}  // namespace morv
