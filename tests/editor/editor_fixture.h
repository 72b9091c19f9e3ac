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

#include "common/list/list_file.h"
#include "common/platform/backend.h"
#include "common/platform/headless.h"
#include "common/platform/speaker.h"
#include "common/run_error.h"
#include "common/text/cp437.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/command_loop.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/start_up.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"

namespace morv {

// The headless backend keeping a copy of the screen as it was each time a
// key was taken.
class ScreenAtKeysBackend : public HeadlessBackend {
 public:
  int WaitKey(int timeout_ms) override {
    int key = HeadlessBackend::WaitKey(timeout_ms);
    if (key >= 0) seen.push_back(TheScreen());
    return key;
  }
  std::vector<ScreenBuffer> seen;
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMorvek();
    SetBackend(&backend);
    SetSpeaker(&speaker);
    SetRunErrorThrows(true);
  }
  void TearDown() override {
    ResetMorvek();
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
  static void MakeDefaultList() { MakeDefaultList({5, 1, 1, 0, 0, 1, 1, 1, 8, 0}); }

  static LabelRecord Named(const std::string& name) {
    LabelRecord r = BlankRecord();
    r.SetName(name);
    return r;
  }

  // A default list of 1000 free slots with these settings bytes 1 to 10.
  static void MakeDefaultList(const std::vector<uint8_t>& settings) {
    std::vector<LabelRecord> records(kMaxLabels + 1, BlankRecord());
    std::copy(settings.begin(), settings.end(), records[0].bytes.begin() + 1);
    WriteRecords("MORVEK.LST", records);
  }
  static std::vector<uint8_t> StoredSettings() {
    std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
    return std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 11);
  }

  ScratchDir dir;
  ScreenAtKeysBackend backend;
  RecordingSpeaker speaker;
};

}  // namespace morv
