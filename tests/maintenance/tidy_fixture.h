// What morvtidy's tests share: a scratch directory, the headless backend,
// fresh program state, and lists written record by record.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/dos_files.h"
#include "common/list/list_file.h"
#include "common/platform/headless.h"
#include "common/run_error.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/file_ops.h"
#include "maintenance/tidy_main.h"
#include "maintenance/tidy_table.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"

namespace morv {

// A label as morvek saves it: name and lines padded, a picture of its own.
inline LabelRecord Label(const std::string& name) {
  LabelRecord r = BlankRecord();
  r.SetName(name + std::string(kNameMax - name.size(), ' '));
  for (int i = 1; i <= kLineCount; ++i) {
    std::string line = name + " line " + std::to_string(i);
    r.SetLine(i, line + std::string(kLineMax - line.size(), ' '));
    r.SetMode(i, static_cast<uint8_t>(1 + i % 4));
    r.SetJustification(i, static_cast<uint8_t>(1 + i % 3));
  }
  for (int b = 0; b < kPictureSize; ++b) r.Picture()[b] = static_cast<uint8_t>(name.size() * 31 + b);
  r.SetGraphicFlag(1);
  return r;
}

inline LabelRecord ListHeader() {
  LabelRecord h = BlankRecord();
  h.bytes[kFormatVersionOffset] = kFormatVersion;
  return h;
}

// Header, the labels, then blank records up to `slots` label records.
inline std::vector<LabelRecord> MakeList(const std::vector<std::string>& names, int slots) {
  std::vector<LabelRecord> records{ListHeader()};
  for (const std::string& n : names) records.push_back(Label(n));
  while (static_cast<int>(records.size()) < slots + 1) records.push_back(BlankRecord());
  return records;
}

inline std::string Bytes(const std::vector<LabelRecord>& records) {
  std::string s;
  for (const LabelRecord& r : records) s.append(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  return s;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}


inline LabelRecord RecordOf(const std::string& bytes, int k) {
  LabelRecord r;
  std::copy_n(bytes.begin() + static_cast<long>(k) * kRecordSize, kRecordSize, r.bytes.begin());
  return r;
}

// The trimmed names of a list's records, to show what differs.
inline std::vector<std::string> Names(const std::string& bytes) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k + kRecordSize <= bytes.size(); k += kRecordSize)
    names.push_back(TrimSpaces(RecordOf(bytes, static_cast<int>(k / kRecordSize)).Name()));
  return names;
}

// Lists compared byte for byte, the names shown when they differ.
#define EXPECT_LIST(actual, expected)                 \
  do {                                                \
    const std::string a_ = (actual), e_ = (expected); \
    EXPECT_EQ(Names(a_), Names(e_));                  \
    EXPECT_TRUE(a_ == e_) << "bytes differ";          \
  } while (0)

class TidyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMorvtidy();
    ResetFileOps();
    SetBackend(&keys);
    SetRunErrorThrows(true);
    SetFreeSpaceForTest(int64_t{1} << 40);
  }
  void TearDown() override {
    ResetMorvtidy();
    ResetFileOps();
    SetBackend(nullptr);
    SetFreeSpaceForTest(std::nullopt);
  }

  int RunTidy(const std::vector<std::string>& args = {}) { return morv::RunTidy(args); }
  // Runs until the key script is used up, to look at the screen there.
  void RunUntilKeysEnd(std::vector<std::string> args = {}) {
    EXPECT_THROW(RunTidy(std::move(args)), KeysExhausted);
  }

  static std::string Row(int r) { return std::string(TheScreen().RowText(r)); }
  static std::string TextAt(int col, int row, int len) { return TheScreen().Text(col, row, len); }
  static const Cell& CellAt(int col, int row) { return TheScreen().At(col, row); }

  ScratchDir dir;
  HeadlessBackend keys;
};

}  // namespace morv
