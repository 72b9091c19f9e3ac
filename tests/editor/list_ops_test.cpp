#include "tests/editor/editor_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/dos_files.h"
#include "common/list/list_lock.h"
#include "common/toolkit/lock_wait_box.h"
#include "editor/save_load.h"
#include "tests/common/deadline.h"
#include "tests/common/held_lock.h"
#include "tests/common/unlisted_dir.h"

namespace morv {
namespace {

using ListOpsTest = EditorTest;

TEST_F(ListOpsTest, CreatingAListWritesBlankRecordsAndTheVersionByte) {
  List().ListName = "NEW";
  List().ListSize = 1;
  OpenList();
  std::vector<uint8_t> bytes = FileBytes("NEW.LST");
  // One label makes two records of 894 bytes, the header and the free slot.
  ASSERT_EQ(bytes.size(), 1788u);
  EXPECT_EQ(bytes[9], 8);
  EXPECT_EQ(List().LabelCount, 0);
  EXPECT_EQ(List().ListSize, 1);
  LabelRecord blank = BlankRecord();
  EXPECT_TRUE(std::equal(blank.bytes.begin(), blank.bytes.end(), bytes.begin() + kRecordSize));
  EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(ListOpsTest, CreationLeavesOutTheRecordsThatDoNotFit) {
  // Room for three records and one byte over: the header and two labels fit, so ListSize must drop
  // from 10 to 2 to match the file.
  SetFreeSpaceForTest(3 * kRecordSize + 1);
  List().ListName = "NEW";
  List().ListSize = 10;
  OpenList();
  SetFreeSpaceForTest(std::nullopt);
  EXPECT_EQ(FileBytes("NEW.LST").size(), 3u * kRecordSize);
  EXPECT_EQ(List().ListSize, 2);
  // The name it was written under first is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(ListOpsTest, NamesWithPatternCharactersAreTheirOwnLists) {
  // "A*" must not find A[1].LST, nor "A[1]" a list A1.
  for (const char* name : {"A[1]", "A*", "A?"}) {
    ResetMorvek();
    List().ListName = name;
    List().ListSize = 10;
    OpenList();
    ASSERT_EQ(List().LabelCount, 0) << name;
    List().LabelBuffer = Named(name);
    WriteLabel(1);
  }
  for (const char* name : {"A[1]", "A*", "A?"}) {
    ResetMorvek();
    List().ListName = name;
    OpenList();
    EXPECT_EQ(List().LabelCount, 1) << name;
    EXPECT_EQ(List().NameTable[1], name);
    EXPECT_EQ(FileBytes(std::string(name) + ".LST").size(), 11u * kRecordSize) << name;
  }
}

TEST_F(ListOpsTest, NameCaseDoesNotMatterAndNewFilesAreUpperCase) {
  WriteRecords("work.lst", {BlankRecord(), Named("A"), BlankRecord()});
  List().ListName = "WORK";
  OpenList();
  EXPECT_EQ(List().LabelCount, 1);
  // The lower-case file was the one opened, so no second list may appear beside it.
  EXPECT_FALSE(std::filesystem::exists("WORK.LST"));
}

TEST_F(ListOpsTest, ReadingNamesStopsAtFreeSlotEndOfFileOrCutRecord) {
  struct Case {
    std::vector<std::string> names;  // "" = free slot
    bool cut_last;
    int count;
    std::string buffer_name;
  };
  auto labels = [](int n, std::vector<std::string> after) {
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k) names.push_back("N" + std::to_string(k));
    names.insert(names.end(), after.begin(), after.end());
    return names;
  };
  const Case cases[] = {
      {{"A", "B", "C"}, false, 3, "C"},    // no free slot: ends at end of file
      {{"", "B", "C"}, false, 0, ""},      // record 1 free: later names ignored
      {{"A", "   ", "C"}, false, 1, ""},   // spaces only is a free slot
      {{"A", "B"}, true, 1, "A"},          // a cut last record ends the reading
      // Read 64 records at a time: each end at the edge of a piece and past it.
      {labels(64, {}), false, 64, "N64"},
      {labels(64, {""}), false, 64, ""},
      {labels(64, {"X"}), true, 64, "N64"},
      {labels(130, {"", "Y"}), false, 130, ""},
  };
  for (const Case& c : cases) {
    ResetMorvek();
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
      EXPECT_EQ(List().NameTable[static_cast<std::size_t>(c.count)], c.names[static_cast<std::size_t>(c.count) - 1]);
    }
  }
}

TEST_F(ListOpsTest, OversizedLengthBytesStayInsideTheirFields) {
  LabelRecord r = Named("X");
  // Byte 0 is the length of the name, and each line has a length byte of its own. A length of 255
  // must be cut to the field, 20 for a name and 56 for a line, or reading would run into the next
  // field.
  r.bytes[0] = 255;
  r.bytes[LabelRecord::LineOffset(1)] = 255;
  WriteRecords("L.LST", {BlankRecord(), r});
  List().ListName = "L";
  OpenList();
  ASSERT_EQ(List().LabelCount, 1);
  EXPECT_EQ(List().NameTable[1].size(), 20u);
  EXPECT_EQ(List().LabelBuffer.Line(1).size(), 56u);
}

TEST_F(ListOpsTest, AFullNameTableEndsOnTheSlotAfterIt) {
  const struct {
    bool free_slot_after;
    const char* buffer;
  } cases[] = {{true, ""}, {false, "N1000"}};  // the free slot, or the last label when the file ends
  for (const auto& c : cases) {
    ResetMorvek();
    std::vector<LabelRecord> records{BlankRecord()};
    for (int i = 1; i <= 1000; ++i) records.push_back(Named("N" + std::to_string(i)));
    if (c.free_slot_after) records.push_back(BlankRecord());
    WriteRecords("FULL.LST", records);
    List().ListName = "FULL";
    OpenList();
    EXPECT_EQ(List().LabelCount, 1000);
    EXPECT_EQ(TrimSpaces(List().LabelBuffer.Name()), c.buffer);
  }
}

TEST_F(ListOpsTest, MoreThan1000LabelsKeepsTheFirst1000AndSays) {
  std::vector<LabelRecord> records{BlankRecord()};
  for (int i = 1; i <= 1002; ++i) records.push_back(Named("N" + std::to_string(i)));
  WriteRecords("BIG.LST", records);
  // The one key closes the box about the labels left out. The buffer must end on N1000, the last
  // label kept, and not on N1001, which has no place in the table.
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
  ResetMorvek();
  List().ListName = "NO/SUCH";
  try {
    OpenList();
    FAIL();
  } catch (const RunErrorStop& e) {
    EXPECT_EQ(e.code, ENOENT);
  }
}

TEST_F(ListOpsTest, AReplacedListIsOpenedAgainKeepingTheLabelBeingEdited) {
  WriteRecords("WORK.LST", {BlankRecord(), Named("C"), Named("A"), BlankRecord(), BlankRecord()});
  List().ListName = "WORK";
  OpenList();
  const LabelRecord editing = Named("EDITING");
  List().LabelBuffer = editing;
  // A rewrite renamed over the list, as morvtidy does.
  WriteRecords("MORVTIDY.TMP", {BlankRecord(), Named("A"), Named("B"), Named("C"), BlankRecord(), BlankRecord()});
  // The descriptor opened earlier still refers to the old file after the rename, so RefreshNames
  // has to open the name again.
  std::filesystem::rename("MORVTIDY.TMP", "WORK.LST");
  EXPECT_EQ(RefreshNames(), ListProblem::kNone);
  EXPECT_EQ(List().LabelCount, 3);
  EXPECT_EQ(TrimSpaces(List().NameTable[2]), "B");
  EXPECT_EQ(List().LabelBuffer.bytes, editing.bytes);
  EXPECT_EQ(OpenWindowCount(), 0);
  // Slot 4 exists in both files. A write through the old descriptor would succeed and be lost,
  // which is why the bytes are read back by name.
  WriteLabel(4);
  std::vector<uint8_t> bytes = FileBytes("WORK.LST");
  EXPECT_TRUE(std::equal(editing.bytes.begin(), editing.bytes.end(), bytes.begin() + 4 * kRecordSize));
}

// Removed, renamed away, or replaced by a directory under the editor: it
// says so and goes on with the label; F9 S makes the list anew (a missing
// one) with the /L count and saves the label into it.
TEST_F(ListOpsTest, AListGoneFromUnderItsNameNeverStopsTheEditor) {
  const struct {
    const char* what;
    void (*away)();
    const char* said;
  } cases[] = {
      {"removed", [] { std::filesystem::remove("WORK.LST"); },
       "WORK.LST is no longer there. F9 S makes it anew; F2 opens another list."},
      {"renamed", [] { std::filesystem::rename("WORK.LST", "OLD.LST"); },
       "WORK.LST is no longer there. F9 S makes it anew; F2 opens another list."},
      {"a directory",
       [] {
         std::filesystem::remove("WORK.LST");
         std::filesystem::create_directory("WORK.LST");
       },
       "WORK.LST is not a file (a directory). F2 opens another list."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMorvek();
    std::filesystem::remove_all("WORK.LST");
    WriteRecords("WORK.LST", {BlankRecord(), Named("A"), BlankRecord()});
    List().ListName = "WORK";
    List().ListSize = 3;
    OpenList();
    c.away();
    const LabelRecord editing = Named("EDITING");
    List().LabelBuffer = editing;
    backend.seen.clear();
    backend.Push(kEnter);  // the message box
    EXPECT_NE(RefreshNames(), ListProblem::kNone);
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_NE(Cp437ToUtf8(backend.seen[0].RowText(12)).find(c.said), std::string::npos)
        << Cp437ToUtf8(backend.seen[0].RowText(12));
    EXPECT_EQ(List().LabelBuffer.bytes, editing.bytes);
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_FALSE(ReadLabel(1));
    if (std::filesystem::is_directory("WORK.LST")) continue;

    // F9 says it again; S makes the list with 3 records and saves there.
    backend.seen.clear();
    backend.Push(kEnter);
    backend.Type("SNEW\r");
    SaveOrLoad();
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_NE(Cp437ToUtf8(backend.seen[0].RowText(12)).find(c.said), std::string::npos);
    ASSERT_EQ(FileBytes("WORK.LST").size(), 4u * kRecordSize);
    EXPECT_EQ(TrimSpaces(Record("WORK.LST", 1).Name()), "NEW");
    EXPECT_EQ(Record("WORK.LST", 0).bytes[kFormatVersionOffset], kFormatVersion);
    EXPECT_EQ(List().LabelCount, 1);
    EXPECT_EQ(List().Unusable, "");
  }
}

// Another program holding the list: after half a second the editor says so
// and Esc gives up F9, the label kept; once the list is free, F9 S saves.
TEST_F(ListOpsTest, AWaitForAnotherProgramIsShownAndEscGivesItUp) {
  WriteRecords("WORK.LST", {BlankRecord(), Named("A"), BlankRecord()});
  List().ListName = "WORK";
  OpenList();
  SetLockWaitHooks(&LockWaitBox());
  const LabelRecord editing = Named("EDITING");
  List().LabelBuffer = editing;
  HeldLock other("WORK.LST", F_WRLCK);
  backend.typed_ahead = true;
  backend.seen.clear();
  backend.Push(kEsc);
  {
    Deadline deadline(5000, [&] { other.Release(); });
    SaveOrLoad();
  }
  SetLockWaitHooks(nullptr);
  ASSERT_EQ(backend.seen.size(), 1u);
  EXPECT_NE(backend.seen[0].RowText(12).find("WORK.LST is in use by another program - waiting (Esc gives up)"),
            std::string::npos)
      << backend.seen[0].RowText(12);
  EXPECT_EQ(TheScreen().RowText(22).find("[S]ave"), std::string::npos);
  EXPECT_EQ(OpenWindowCount(), 0);
  EXPECT_EQ(List().LabelBuffer.bytes, editing.bytes);

  other.Release();
  backend.Type("SB\r");
  SaveOrLoad();
  EXPECT_EQ(TrimSpaces(Record("WORK.LST", 2).Name()), "B");
}

// The other program of a test: it lets the list go once the editor shows
// that it waits for it.
class LetsGoOnceShown : public ScreenAtKeysBackend {
 public:
  explicit LetsGoOnceShown(HeldLock& lock) : lock_(lock) {}
  void Present(const ScreenBuffer& screen) override {
    ScreenAtKeysBackend::Present(screen);
    if (screen.RowText(12).find("in use by another program") != std::string_view::npos) lock_.Release();
  }

 private:
  HeldLock& lock_;
};

// Keys typed while the box waits are the next commands, typed ahead: once
// the other program lets the list go, F9 asks, S and the name come from
// them, and the label is saved.
TEST_F(ListOpsTest, KeysTypedWhileWaitingAreKeptForWhatComesAfter) {
  WriteRecords("WORK.LST", {BlankRecord(), Named("A"), BlankRecord()});
  List().ListName = "WORK";
  OpenList();
  SetLockWaitHooks(&LockWaitBox());
  HeldLock other("WORK.LST", F_WRLCK);
  LetsGoOnceShown keys(other);
  SetBackend(&keys);
  keys.typed_ahead = true;
  keys.Type("SB\r");
  {
    Deadline deadline(5000, [&] { other.Release(); });
    SaveOrLoad();
  }
  EXPECT_TRUE(keys.keys.empty());
  SetLockWaitHooks(nullptr);
  EXPECT_EQ(TrimSpaces(Record("WORK.LST", 2).Name()), "B");
}

// WORK.LST rewritten sorted and renamed over, as morvtidy does.
void ReplaceWork() {
  std::ofstream f("MORVTIDY.TMP", std::ios::binary);
  // The empty names stand for the header in front and the two free slots at the end.
  for (const char* name : {"", "A", "B", "C", "", ""}) {
    LabelRecord r = BlankRecord();
    if (*name) r.SetName(name);
    f.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  }
  // Closing writes out the buffered records, so the file is complete before it takes the list's
  // name.
  f.close();
  std::filesystem::rename("MORVTIDY.TMP", "WORK.LST");
}

// The same while a key is awaited, once row 22 shows `g_replace_when`.
std::string g_replace_when;
// Run from Kit().idle. The text to wait for is cleared before the list is replaced, so the
// replacement happens once and later calls return at once.
void ReplaceWhenAsked() {
  if (g_replace_when.empty() || TheScreen().RowText(22).find(g_replace_when) == std::string::npos) return;
  g_replace_when.clear();
  ReplaceWork();
}

TEST_F(ListOpsTest, ASaveLandsInTheListNowUnderTheName) {
  const struct {
    const char* replaced_at;  // "": before F9
    const char* keys;
  } cases[] = {
      {"", "SD\r"},
      {"Name Of Label:", "SD\r"},  // the names of the new list, read once the name is given
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replaced_at);
    ResetMorvek();
    WriteRecords("WORK.LST", {BlankRecord(), Named("C"), Named("A"), BlankRecord()});
    List().ListName = "WORK";
    OpenList();
    g_replace_when = c.replaced_at;
    if (g_replace_when.empty()) ReplaceWork();
    Kit().idle = ReplaceWhenAsked;
    backend.Type(c.keys);
    SaveOrLoad();
    EXPECT_TRUE(backend.keys.empty());
    std::vector<uint8_t> bytes = FileBytes("WORK.LST");
    ASSERT_EQ(bytes.size(), 6u * kRecordSize);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(bytes[static_cast<std::size_t>(k) * kRecordSize + 1], "ABCD"[k - 1]) << k;
    EXPECT_EQ(List().LabelCount, 4);
  }
}

TEST_F(ListOpsTest, ListInADirectoryThatCannotBeListed) {
  // Found by its own name, it is read; in another case it cannot be told
  // from a missing one: a run-time stop, and never an emptied list.
  std::filesystem::create_directory("d");
  std::vector<LabelRecord> list{BlankRecord(), Named("A"), Named("B"), BlankRecord()};
  WriteRecords("d/MORVEK.LST", list);
  WriteRecords("d/other.lst", list);
  const std::vector<uint8_t> old = FileBytes("d/MORVEK.LST");
  // The result is the label count when the list opens, and the stop's error code when it does not.
  const struct {
    const char* name;
    int result;
  } cases[] = {{"MORVEK", 2}, {"OTHER", EACCES}};
  for (const auto& c : cases) {
    int result = RunInUnlistedDir("d", [&] {
      List().ListName = c.name;
      OpenList();
      return static_cast<int>(List().LabelCount);
    });
    if (result == -1) GTEST_SKIP() << "no user to run as";
    EXPECT_EQ(result, c.result) << c.name;
  }
  // Neither list may change, and the count of two entries shows that no new one was made for
  // OTHER.
  EXPECT_EQ(FileBytes("d/MORVEK.LST"), old);
  EXPECT_EQ(FileBytes("d/other.lst"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("d"), {}), 2);
}

// Trimmed, in any letter case of code page 437; a name stored with the very
// letters typed comes before one in another case.
TEST_F(ListOpsTest, FindNameComparesTrimmedNamesInAnyCase) {
  List().LabelCount = 4;
  List().NameTable[1] = "ABC                 ";
  List().NameTable[2] = "ABD";
  List().NameTable[3] = "J\x81RGEN M\x81LLER       ";  // JüRGEN MüLLER, as morvek upper-cases
  List().NameTable[4] = "\x90T\x90";                // ÉTÉ
  EXPECT_EQ(FindName("  ABD "), 2);
  EXPECT_EQ(FindName("ABC"), 1);
  EXPECT_EQ(FindName("abc"), 1);
  EXPECT_EQ(FindName("AB"), 0);
  EXPECT_EQ(FindName("J\x9ARGEN M\x9ALLER"), 3);  // JÜRGEN MÜLLER
  EXPECT_EQ(FindName("\x82t\x82"), 4);             // été
  EXPECT_EQ(FindName("ETE"), 0);                    // a letter with an accent is another letter
  List().NameTable[2] = "J\x9ARGEN M\x9ALLER";
  EXPECT_EQ(FindName("J\x9ARGEN M\x9ALLER"), 2);
  EXPECT_EQ(FindName("J\x81RGEN M\x81LLER"), 3);
  EXPECT_EQ(FindName("j\x81rgen m\x81ller"), 2);  // the first in any case
  List().LabelCount = 0;
  EXPECT_EQ(FindName("ABC"), 0);
}

class SettingsTest : public EditorTest {
 protected:
  // Needs at least ten values. Value b - 1 goes to byte b, because byte 0 is the length of the
  // name.
  void WriteHeader(std::vector<uint8_t> bytes_1_to_10) {
    LabelRecord h = BlankRecord();
    for (int b = 1; b <= 10; ++b) h.bytes[static_cast<std::size_t>(b)] = bytes_1_to_10[static_cast<std::size_t>(b - 1)];
    WriteRecords("MORVEK.LST", {h, BlankRecord()});
  }
};

TEST_F(SettingsTest, DefaultsGoIntoTheNewListsHeader) {
  List().ListName = "MORVEK";
  List().ListSize = 2;
  OpenList(NewList::kWithDefaultSettings);
  std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
  ASSERT_EQ(bytes.size(), 3u * kRecordSize);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 11),
            (std::vector<uint8_t>{5, 1, 1, 1, 1, 1, 1, 1, 8, 1}));
  // The bytes on both sides of the settings stay as in a blank record.
  EXPECT_EQ(bytes[0], 20);
  EXPECT_EQ(bytes[11], ' ');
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
    List().Settings = EditorSettings{};
    WriteHeader(c.bytes);
    ReadSettings();
    const EditorSettings& s = List().Settings;
    EXPECT_EQ(s.NextLabel, c.next) << int(c.bytes[0]);
    EXPECT_EQ(s.ScreenMode, c.screen) << int(c.bytes[1]);
    EXPECT_EQ(s.OverlayScreen, c.overlay) << int(c.bytes[2]);
    EXPECT_EQ(s.SoundToggle, c.sound) << int(c.bytes[3]);
    EXPECT_EQ(s.EraseOnExit, c.erase) << int(c.bytes[4]);
    EXPECT_EQ(s.RunSetup, c.setup) << int(c.bytes[9]);
  }
  List().Settings = EditorSettings{72, 0, 2, true, false, true};
  StoreSettings();
  std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 11),
            (std::vector<uint8_t>{72, 0, 2, 1, 0, 0, 0, 0, 8, 0}));
}


}  // namespace
}  // namespace morv
