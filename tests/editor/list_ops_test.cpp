#include "tests/editor/editor_fixture.h"

#include <sys/stat.h>

#include <filesystem>

namespace morv {
namespace {

using ListOpsTest = EditorTest;

TEST_F(ListOpsTest, CreatingAListWritesBlankRecordsAndTheVersionByte) {
  List().ListName = "NEW";
  List().ListSize = 1;
  OpenList();
  std::vector<uint8_t> bytes = FileBytes("NEW.LST");
  ASSERT_EQ(bytes.size(), 1788u);
  EXPECT_EQ(bytes[9], 8);
  EXPECT_EQ(List().LabelCount, 0);
  EXPECT_EQ(List().ListSize, 1);
  LabelRecord blank = BlankRecord();
  EXPECT_TRUE(std::equal(blank.bytes.begin(), blank.bytes.end(), bytes.begin() + kRecordSize));
  EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(ListOpsTest, NameCaseDoesNotMatterAndNewFilesAreUpperCase) {
  WriteRecords("work.lst", {BlankRecord(), Named("A"), BlankRecord()});
  List().ListName = "WORK";
  OpenList();
  EXPECT_EQ(List().LabelCount, 1);
  EXPECT_FALSE(std::filesystem::exists("WORK.LST"));
}

TEST_F(ListOpsTest, ReadingNamesStopsAtFreeSlotEndOfFileOrCutRecord) {
  struct Case {
    std::vector<std::string> names;  // "" = free slot
    bool cut_last;
    int count;
    std::string buffer_name;
  };
  const Case cases[] = {
      {{"A", "B", "C"}, false, 3, "C"},    // no free slot: ends at end of file
      {{"", "B", "C"}, false, 0, ""},      // record 1 free: later names ignored
      {{"A", "   ", "C"}, false, 1, ""},   // spaces only is a free slot
      {{"A", "B"}, true, 1, "A"},          // a cut last record ends the reading
  };
  for (const Case& c : cases) {
    ResetList();
    std::vector<LabelRecord> records{BlankRecord()};
    for (const std::string& n : c.names) records.push_back(n.empty() ? BlankRecord() : Named(n));
    WriteRecords("L.LST", records);
    if (c.cut_last) std::filesystem::resize_file("L.LST", kRecordSize * records.size() - 10);
    List().ListName = "L";
    OpenList();
    EXPECT_EQ(List().LabelCount, c.count) << c.names.size();
    EXPECT_EQ(TrimSpaces(List().LabelBuffer.Name()), c.buffer_name) << c.count;
    if (c.count) {
      EXPECT_EQ(List().NameTable[1], c.names[0]);
    }
  }
}

TEST_F(ListOpsTest, OversizedLengthBytesStayInsideTheirFields) {
  LabelRecord r = Named("X");
  r.bytes[0] = 255;
  r.bytes[LabelRecord::LineOffset(1)] = 255;
  WriteRecords("L.LST", {BlankRecord(), r});
  List().ListName = "L";
  OpenList();
  ASSERT_EQ(List().LabelCount, 1);
  EXPECT_EQ(List().NameTable[1].size(), 20u);
  EXPECT_EQ(List().LabelBuffer.Line(1).size(), 56u);
}

TEST_F(ListOpsTest, MoreThan1000LabelsKeepsTheFirst1000AndSays) {
  std::vector<LabelRecord> records{BlankRecord()};
  for (int i = 1; i <= 1002; ++i) records.push_back(Named("N" + std::to_string(i)));
  WriteRecords("BIG.LST", records);
  backend.Push(kEnter);  // the message box
  List().ListName = "BIG";
  OpenList();
  EXPECT_EQ(List().LabelCount, 1000);
  EXPECT_EQ(TrimSpaces(List().LabelBuffer.Name()), "N1000");
  EXPECT_TRUE(backend.keys.empty());
}

TEST_F(ListOpsTest, ReadOnlyOrUncreatableListIsARunTimeStop) {
  WriteRecords("RO.LST", {BlankRecord(), Named("A")});
  chmod("RO.LST", 0444);
  List().ListName = "RO";
  if (geteuid() != 0) {
    EXPECT_THROW(OpenList(), RunErrorStop);
  }
  ResetList();
  List().ListName = "NO/SUCH";
  try {
    OpenList();
    FAIL();
  } catch (const RunErrorStop& e) {
    EXPECT_EQ(e.code, ENOENT);
  }
}

TEST_F(ListOpsTest, FindNameComparesTrimmedNames) {
  List().LabelCount = 2;
  List().NameTable[1] = "ABC                 ";
  List().NameTable[2] = "ABD";
  EXPECT_EQ(FindName("  ABD "), 2);
  EXPECT_EQ(FindName("ABC"), 1);
  EXPECT_EQ(FindName("AB"), 0);
  List().LabelCount = 0;
  EXPECT_EQ(FindName("ABC"), 0);
}

class SettingsTest : public EditorTest {
 protected:
  void WriteHeader(std::vector<uint8_t> bytes_1_to_10) {
    LabelRecord h = BlankRecord();
    for (int b = 1; b <= 10; ++b) h.bytes[static_cast<std::size_t>(b)] = bytes_1_to_10[static_cast<std::size_t>(b - 1)];
    WriteRecords("MORVEK.LST", {h, BlankRecord()});
  }
};

TEST_F(SettingsTest, DefaultsAreWrittenInOrder) {
  WriteRecords("MORVEK.LST", {BlankRecord(), BlankRecord()});
  CreateDefaultSettings();
  std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 11),
            (std::vector<uint8_t>{5, 1, 1, 1, 1, 1, 1, 1, 8, 1}));
}

TEST_F(SettingsTest, ReadRulesAndStore) {
  struct Case {
    std::vector<uint8_t> bytes;
    int next, screen, overlay;
    bool sound, erase, setup;
  };
  const Case cases[] = {
      {{5, 1, 1, 1, 1, 1, 1, 1, 8, 1}, 5, 1, 1, true, true, true},
      {{32, 32, 32, 32, 32, 32, 32, 32, 8, 32}, 32, 1, 0, false, false, false},  // all spaces
      {{217, 3, 3, 2, 2, 0, 0, 0, 8, 2}, 216, 1, 0, false, false, false},
      {{100, 2, 2, 0, 0, 0, 0, 0, 8, 0}, 100, 2, 2, false, false, false},
  };
  for (const Case& c : cases) {
    List().settings = Settings{};
    WriteHeader(c.bytes);
    ReadSettings();
    const Settings& s = List().settings;
    EXPECT_EQ(s.NextLabel, c.next) << int(c.bytes[0]);
    EXPECT_EQ(s.ScreenMode, c.screen) << int(c.bytes[1]);
    EXPECT_EQ(s.OverlayScreen, c.overlay) << int(c.bytes[2]);
    EXPECT_EQ(s.SoundToggle, c.sound) << int(c.bytes[3]);
    EXPECT_EQ(s.EraseOnExit, c.erase) << int(c.bytes[4]);
    EXPECT_EQ(s.RunSetup, c.setup) << int(c.bytes[9]);
  }
  List().settings = Settings{72, 0, 2, true, false, true};
  StoreSettings();
  std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 11),
            (std::vector<uint8_t>{72, 0, 2, 1, 0, 0, 0, 0, 8, 0}));
}

TEST_F(SettingsTest, ShortSettingsFileIsARunTimeStop) {
  std::ofstream("MORVEK.LST") << "abc";
  EXPECT_THROW(ReadSettings(), RunErrorStop);
}

}  // namespace
}  // namespace morv
