// What morvcsv's tests share: a scratch directory, the program run
// in-process with what it wrote, and lists made record by record.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/dos_files.h"
#include "common/list/list_file.h"
#include "common/run_error.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tools/csv/morvcsv.h"
#include "tools/csv/sheet_table.h"

namespace morv {

struct CsvRun {
  int rc;
  std::string out, err;
};

// A label as morvek saves it: name padded to 20, each line as given (already
// placed in its mode's width) padded to 56, no picture.
struct Line {
  std::string text;
  uint8_t mode = kNormal;
  uint8_t justification = 1;
};
inline LabelRecord SavedLabel(const std::string& name, const std::vector<Line>& lines) {
  LabelRecord r = BlankRecord();
  r.SetName(name + std::string(kNameMax - name.size(), ' '));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    r.SetLine(n, lines[i].text + std::string(kLineMax - lines[i].text.size(), ' '));
    r.SetMode(n, lines[i].mode);
    r.SetJustification(n, lines[i].justification);
  }
  for (int n = static_cast<int>(lines.size()) + 1; n <= kLineCount; ++n) r.SetLine(n, std::string(kLineMax, ' '));
  r.SetGraphicFlag(2);
  return r;
}

// Header (format version 8), the labels, free slots up to `slots` records.
inline std::string ListOf(const std::vector<LabelRecord>& labels, int slots) {
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  std::string bytes(reinterpret_cast<const char*>(header.bytes.data()), kRecordSize);
  for (int k = 1; k <= std::max(slots, static_cast<int>(labels.size())); ++k) {
    LabelRecord r = k <= static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(k - 1)] : BlankRecord();
    bytes.append(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  }
  return bytes;
}

inline LabelRecord RecordOf(const std::string& list, int k) {
  LabelRecord r;
  std::copy_n(list.begin() + static_cast<long>(k) * kRecordSize, kRecordSize, r.bytes.begin());
  return r;
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A reader's rows as one text, "2: müller|Müller GmbH|...\n" a row, from
// row `first`; or its refusal as the import says it, of a file named FILE.
inline std::string RowsText(const TableRead& read, int first = 1) {
  std::string text = read.refusal.empty() ? "" : TableRefusalText("FILE", read);
  for (const CsvRow& row : read.table.rows) {
    if (row.number < first) continue;
    text += std::to_string(row.number) + ":";
    for (std::size_t c = 0; c < row.cells.size(); ++c) text += (c ? "|" : " ") + row.cells[c];
    text += "\n";
  }
  return text;
}

class CsvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRunErrorThrows(true);
    SetFreeSpaceForTest(int64_t{1} << 40);
  }
  void TearDown() override {
    SetRunErrorThrows(false);
    SetFreeSpaceForTest(std::nullopt);
  }

  static CsvRun Csv(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int rc = RunCsv(args, out, err);
    return {rc, out.str(), err.str()};
  }
  // Imports `csv` (written to IN.CSV) into `list`.
  static CsvRun Import(const std::string& csv, const std::string& list = "ADDR", bool replace = false) {
    WriteText("IN.CSV", csv);
    std::vector<std::string> args{"import"};
    if (replace) args.push_back("--replace");
    args.push_back(list);
    args.push_back("IN.CSV");
    return Csv(args);
  }

  ScratchDir dir;
};

}  // namespace morv
