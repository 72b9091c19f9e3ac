// Runs morvek's code on the headless backend in a scratch directory, with
// every module's state reset.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/list_file.h"
#include "common/platform/backend.h"
#include "common/platform/headless.h"
#include "common/platform/speaker.h"
#include "common/run_error.h"
#include "common/toolkit/cp437.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/command_loop.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"

namespace morv {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkit();
    ResetList();
    ResetEditor();
    ResetLoop();
    SetBackend(&backend);
    SetSpeaker(&speaker);
    SetRunErrorThrows(true);
  }
  void TearDown() override {
    ResetList();
    SetBackend(nullptr);
    SetSpeaker(nullptr);
    SetRunErrorThrows(false);
  }

  // Row text as UTF-8, columns c1..c2.
  static std::string Row(int row, int c1 = 1, int c2 = 80) {
    return Cp437ToUtf8(TheScreen().Text(c1, row, c2 - c1 + 1));
  }

  static void WriteRecords(const std::string& path, const std::vector<LabelRecord>& records) {
    std::ofstream f(path, std::ios::binary);
    for (const LabelRecord& r : records) f.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  }

  // Record k of a list file on disk.
  static LabelRecord Record(const std::string& path, int k) {
    std::vector<uint8_t> bytes = FileBytes(path);
    LabelRecord r;
    std::copy_n(bytes.begin() + kRecordSize * k, kRecordSize, r.bytes.begin());
    return r;
  }
  // MORVEK.LST with 1000 free slots and settings that skip the setup screen.
  static void MakeDefaultList() {
    LabelRecord h = BlankRecord();
    const uint8_t settings[] = {5, 1, 1, 0, 0, 1, 1, 1, 8, 0};
    std::copy(std::begin(settings), std::end(settings), h.bytes.begin() + 1);
    std::vector<LabelRecord> records(1001, BlankRecord());
    records[0] = h;
    WriteRecords("MORVEK.LST", records);
  }

  static LabelRecord Named(const std::string& name) {
    LabelRecord r = BlankRecord();
    r.SetName(name);
    return r;
  }

  ScratchDir dir;
  HeadlessBackend backend;
  RecordingSpeaker speaker;
};

}  // namespace morv
