// The benchmarks' list: labels that each have five lines in changing modes
// and justifications, as long as each holds beside a picture, and a picture.
#pragma once
#include <fstream>
#include <random>
#include <string>

#include "common/list/line_layout.h"
#include "common/list/list_file.h"
#include "editor/list_ops.h"

namespace morv {

// Label k: five lines in changing modes and justifications, as morvek
// stores them, and a picture.
inline LabelRecord BenchLabel(int k, std::mt19937& rng) {
  LabelRecord r = BlankRecord();
  r.SetName("LABEL " + std::to_string(k));
  for (int i = 1; i <= kLineCount; ++i) {
    const uint8_t mode = static_cast<uint8_t>(1 + (k + i) % 4), justification = static_cast<uint8_t>(1 + i % 3);
    const std::string text = "Line " + std::to_string(i) + " of label " + std::to_string(k);
    r.SetLine(i, AlignLine(text, justification, kMaxLenOn[mode]));  // as morvek stores it
    r.SetMode(i, mode);
    r.SetJustification(i, justification);
  }
  for (int b = 4; b < 576; ++b) r.Picture()[b] = static_cast<uint8_t>(rng());
  r.SetGraphicFlag(1);
  return r;
}

// The header, `labels` labels and one free slot. The header holds the
// settings a first start creates, but for RunSetup: no setup screen.
inline void WriteBenchList(const char* path, int labels) {
  std::mt19937 rng(8);
  std::ofstream f(path, std::ios::binary);
  LabelRecord header = BlankRecord();
  CreateDefaultSettings(header);
  header.bytes[kRunSetupByte] = 0;
  f.write(reinterpret_cast<const char*>(header.bytes.data()), kRecordSize);
  for (int k = 1; k <= labels; ++k) f.write(reinterpret_cast<const char*>(BenchLabel(k, rng).bytes.data()), kRecordSize);
  LabelRecord end = BlankRecord();
  f.write(reinterpret_cast<const char*>(end.bytes.data()), kRecordSize);
}

// The same labels' lines as a text file, a line a line: what a text editor
// opens in their place.
inline void WriteBenchText(const char* path, int labels) {
  std::mt19937 rng(8);
  std::ofstream f(path, std::ios::binary);
  for (int k = 1; k <= labels; ++k) {
    const LabelRecord r = BenchLabel(k, rng);
    for (int i = 1; i <= kLineCount; ++i) f << r.LineView(i) << '\n';
  }
}

}  // namespace morv
