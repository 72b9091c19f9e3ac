// morvcsv import: the labels it stores, the list it creates or rewrites, and
// the round trip through export.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/list/line_layout.h"
#include "tests/tools/csv_fixture.h"

namespace morv {
namespace {

using ImportTest = CsvTest;

const std::string kSpaces56(56, ' ');

std::string Pad(const std::string& s) { return s + std::string(kLineMax - s.size(), ' '); }

TEST_F(ImportTest, RowsBecomeLabelsAsMorvekSavesThemInANewList) {
  CsvRun run = Import(
      "\xEF\xBB\xBFLine1,Name,mode1,align1,line2,ALIGN2,mode2,picture\r\n"
      "\"John Smith\", smith ,normal,left,\"12 High St, Flat \"\"B\"\"\",centre,condensed,no\r\n"
      ",,,,,,,\r\n"  // a spreadsheet's empty row is no label
      "Ann Müller,jones,,RIGHT,,,,\r\n");
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "2 labels imported into ADDR.LST: 2 added, 0 replaced.\n");
  EXPECT_EQ(run.err, "");

  LabelRecord smith = BlankRecord();
  smith.SetName("SMITH" + std::string(15, ' '));
  smith.SetLine(1, Pad("John Smith"));
  smith.SetMode(2, kCondensed);
  smith.SetJustification(2, 2);
  smith.SetLine(2, std::string(18, ' ') + "12 High St, Flat \"B\"" + std::string(18, ' '));
  smith.SetGraphicFlag(2);
  LabelRecord jones = BlankRecord();
  jones.SetName("JONES" + std::string(15, ' '));
  jones.SetJustification(1, 3);
  jones.SetLine(1, Pad(std::string(24, ' ') + "Ann M\x81ller"));
  jones.SetGraphicFlag(2);

  // Created as morvek creates a list: 1000 blank slots after the header.
  std::string list = FileText("ADDR.LST");
  ASSERT_EQ(list.size(), 1001u * kRecordSize);
  EXPECT_EQ(RecordOf(list, 1).bytes, smith.bytes);
  EXPECT_EQ(RecordOf(list, 2).bytes, jones.bytes);
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  EXPECT_EQ(RecordOf(list, 0).bytes, header.bytes);
  for (int k : {3, 500, 1000}) EXPECT_EQ(RecordOf(list, k).bytes, BlankRecord().bytes) << k;
  EXPECT_FALSE(FileExists("MORVEK.TMP"));
}

// On a disk with room for little, the new list is what morvek would make
// there, the labels all the same: the header and what blank records fit, or
// a header of zeros but the version byte where not even the header fits.
TEST_F(ImportTest, ANewListOnAFullDiskHoldsEveryLabel) {
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  LabelRecord bare{};
  bare.bytes[kFormatVersionOffset] = kFormatVersion;
  const struct {
    int64_t room;
    std::size_t records;
    const LabelRecord& first;
  } cases[] = {{3 * kRecordSize + 1, 4, header}, {kRecordSize, 4, bare}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    std::filesystem::remove("ADDR.LST");
    SetFreeSpaceForTest(c.room);
    ASSERT_EQ(Import("name,line1\nA,a\nB,b\nC,c\n").rc, 0);
    const std::string list = FileText("ADDR.LST");
    ASSERT_EQ(list.size(), c.records * kRecordSize);
    EXPECT_EQ(RecordOf(list, 0).bytes, c.first.bytes);
    for (int k : {1, 2, 3}) EXPECT_EQ(TrimSpaces(RecordOf(list, k).Name()), std::string(1, static_cast<char>('A' + k - 1)));
  }
}

TEST_F(ImportTest, ANewMorvekLstGetsTheDefaultSettings) {
  WriteText("IN.CSV", "name,line1\nA,x\n");
  ASSERT_EQ(Csv({"import", "IN.CSV"}).rc, 0);
  std::string list = FileText("MORVEK.LST");
  EXPECT_EQ(list.substr(1, 10), std::string("\x05\x01\x01\x01\x01\x01\x01\x01\x08\x01"));
  EXPECT_EQ(TrimSpaces(RecordOf(list, 1).Name()), "A");
}

// Labels with every mode and alignment together, and every character of code
// page 437 from 33 to 255 in names and lines.
std::vector<LabelRecord> EveryCharacterLabels() {
  std::string chars, name_chars;
  for (int c = 33; c <= 255; ++c) {
    chars += static_cast<char>(c);
    if (c < 'a' || c > 'z') name_chars += static_cast<char>(c);  // names are upper-cased
  }
  std::vector<LabelRecord> labels;
  std::size_t at = 0;
  for (int k = 0; k < 5; ++k) {
    std::vector<Line> lines;
    for (int i = 0; i < kLineCount; ++i) {
      int n = k * kLineCount + i;
      uint8_t mode = static_cast<uint8_t>(1 + n % 4), justification = static_cast<uint8_t>(1 + n / 4 % 3);
      // Short of the width by 0, 3 or 6: centred, the odd space goes after.
      const std::size_t gap = static_cast<std::size_t>(n % 3) * 3;
      const std::size_t before = justification == 2 ? gap / 2 : justification == 3 ? gap : 0;
      std::string text;
      for (std::size_t j = 0; j < kMaxLenOff[mode] - gap; ++j)
        text += j == (kMaxLenOff[mode] - gap) / 2 ? ' ' : chars[at++ % chars.size()];
      lines.push_back({std::string(before, ' ') + text + std::string(gap - before, ' '), mode, justification});
    }
    labels.push_back(SavedLabel(name_chars.substr(static_cast<std::size_t>(k) * kNameMax, kNameMax), lines));
  }
  return labels;
}

TEST_F(ImportTest, ExportThenImportIntoANewListGivesTheSameLabels) {
  std::vector<LabelRecord> labels = EveryCharacterLabels();
  WriteText("OLD.LST", ListOf(labels, 8));
  CsvRun exported = Csv({"export", "OLD"});
  ASSERT_EQ(exported.rc, 0);
  CsvRun run = Import(exported.out, "NEW");
  ASSERT_EQ(run.rc, 0) << run.err;
  std::string list = FileText("NEW.LST");
  for (std::size_t k = 0; k < labels.size(); ++k)
    EXPECT_EQ(RecordOf(list, static_cast<int>(k) + 1).bytes, labels[k].bytes) << "label " << k + 1;
  EXPECT_TRUE(IsFreeSlot(RecordOf(list, static_cast<int>(labels.size()) + 1)));
}

LabelRecord WithPicture(LabelRecord r) {
  for (int b = 0; b < kPictureSize; ++b) r.Picture()[b] = static_cast<uint8_t>(b * 7);
  r.SetGraphicFlag(1);
  return r;
}

TEST_F(ImportTest, ExportThenReplaceLeavesTheListByteForByte) {
  // Pictures, a label after the first free slot and a cut-off last record stay.
  LabelRecord logo =
      WithPicture(SavedLabel("LOGO", {{std::string(5, ' ') + "Acme Ltd" + std::string(6, ' '), kNormal, 2}}));
  std::string list =
      ListOf({SavedLabel("SMITH", {{"John Smith"}}), logo, BlankRecord(), SavedLabel("GHOST", {{"g"}})}, 6);
  list += "cut";
  WriteText("ADDR.LST", list);
  CsvRun run = Import(Csv({"export", "ADDR"}).out, "ADDR", true);
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "2 labels imported into ADDR.LST: 0 added, 2 replaced.\n");
  EXPECT_TRUE(FileText("ADDR.LST") == list);
}

TEST_F(ImportTest, ReplacedLabelsKeepTheirRecordsNewOnesFollowTheLast) {
  LabelRecord a = WithPicture(SavedLabel("A", {{"old a"}}));
  std::string old = ListOf({a, SavedLabel("B", {{"old b"}})}, 3);
  old.replace(1, 10, std::string("\x09\x00\x02\x00\x01\x01\x01\x01\x08\x00", 10));  // settings, as in MORVEK.LST
  WriteText("ADDR.LST", old);
  CsvRun run = Import(
      "name,line1,align1,picture\n"
      "b,new b,,\n"
      "c,new c,,\n"
      "a,Logo line,centre,yes\n"
      "d,new d,right,\n",
      "ADDR", true);
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "4 labels imported into ADDR.LST: 2 added, 2 replaced.\n");
  std::string list = FileText("ADDR.LST");
  ASSERT_EQ(list.size(), 5u * kRecordSize);  // the fourth label makes the list one record longer
  EXPECT_EQ(RecordOf(list, 0).bytes, RecordOf(old, 0).bytes);
  // Beside the picture a Normal line holds 19 characters.
  LabelRecord new_a = a;
  new_a.SetJustification(1, 2);
  new_a.SetLine(1, Pad(std::string(5, ' ') + "Logo line" + std::string(5, ' ')));
  EXPECT_EQ(RecordOf(list, 1).bytes, new_a.bytes);
  EXPECT_EQ(RecordOf(list, 2).bytes, SavedLabel("B", {{"new b"}}).bytes);
  EXPECT_EQ(RecordOf(list, 3).bytes, SavedLabel("C", {{"new c"}}).bytes);
  EXPECT_EQ(RecordOf(list, 4).bytes, SavedLabel("D", {{std::string(29, ' ') + "new d", kNormal, 3}}).bytes);
}

// A row's name finds a label of the list in any letter case, as morvprint
// finds it: "müller" is "MüLLER", and the list's MÜLLER.
TEST_F(ImportTest, ANameFindsTheListsLabelInAnyCase) {
  const std::string old = ListOf({SavedLabel("M\x9ALLER", {{"old"}})}, 2);
  WriteText("ADDR.LST", old);
  CsvRun run = Import("name,line1\nm\xC3\xBCller,new\n");
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_NE(run.err.find("row 2, column name: the list has a label named MÜLLER (--replace replaces it)"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(FileText("ADDR.LST") == old);
  run = Import("name,line1\nm\xC3\xBCller,new\n", "ADDR", true);
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "1 label imported into ADDR.LST: 0 added, 1 replaced.\n");
  EXPECT_EQ(RecordOf(FileText("ADDR.LST"), 1).bytes, SavedLabel("M\x81LLER", {{"new"}}).bytes);
}

// morvcsv under strace, one system call made to fail.
struct Fault {
  const char* inject;
  int rc;
  const char* says;
  bool temp_holds_new_list;
};

TEST_F(ImportTest, AFailedWriteSyncOrRenameLeavesTheListWhole) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "no strace";
  const std::string old = ListOf({SavedLabel("A", {{"a"}})}, 1000);
  const Fault faults[] = {
      {"pwrite64:error=ENOSPC:when=7", 28, "Runtime error 28", false},  // a middle one of its 64 KiB writes
      {"fsync:error=EIO", 5, "Runtime error 5", false},
      {"rename,renameat,renameat2:error=EXDEV", kRefused, "ADDR.LST is unchanged; its new content is", true},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.inject);
    WriteText("ADDR.LST", old);
    WriteText("IN.CSV", "name,line1\nB,b\n");
    // LeakSanitizer cannot work under ptrace.
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e inject=") + f.inject +
                          " " + MORV_BIN_DIR "/morvcsv import ADDR IN.CSV >OUT 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), f.rc);
    EXPECT_NE(FileText("OUT").find(f.says), std::string::npos) << FileText("OUT");
    EXPECT_TRUE(FileText("ADDR.LST") == old);
    if (f.temp_holds_new_list) {
      EXPECT_EQ(RecordOf(FileText("MORVEK.TMP"), 2).Name(), "B" + std::string(19, ' '));
    }
  }
}

}  // namespace
}  // namespace morv
