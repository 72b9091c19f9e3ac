/*
 * Runs RunStep inside the test process on 7.x lists built by the convert fixture, then compares
 * the printed lines, the return code and the bytes left on disk. Two plain tests take the naming
 * of the list and the conversion of a single record alone; the others use StepTest, which gives
 * each a scratch directory for its files. Run-time stops and the free space are process-wide
 * settings here, so the fixture sets the one before a test and clears the other after it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "common/dos_files.h"
#include "common/run_error.h"
#include "common/text/text.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/unlisted_dir.h"
#include "tests/convert/convert_fixture.h"

namespace morv {
namespace {

const std::string kBanner = "MORVSTEP, Convert MORVEK v7.x lists to MORVEK v8.x lists";

class StepTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRunErrorThrows(true); }
  // A free space set by one test would otherwise still decide whether the next one may convert.
  void TearDown() override { SetFreeSpaceForTest(std::nullopt); }
  ScratchDir dir;
};

TEST(ListFromArguments, UpperCasesAndAddsLstUnlessPresent) {
  struct Case {
    ProgramArgs args;
    std::string shown, path;
  } cases[] = {
      {{}, "MORVEK.LST", "MORVEK.LST"},
      {{"mylist"}, "MYLIST.LST", "MYLIST.LST"},
      {{"a:mylist.lst"}, "A:MYLIST.LST", "A:MYLIST.LST"},
      {{"X.LSTB"}, "X.LSTB", "X.LSTB"},
      {{"mylist", "other"}, "MYLIST.LST", "MYLIST.LST"},
      // Folders keep their case on the way to the file.
      {{"old/Lists/mine"}, "OLD/LISTS/MINE.LST", "old/Lists/MINE.LST"},
  };
  // Just the first argument names the list. X.LSTB gets nothing added, though it does not end in
  // .LST.
  for (const Case& c : cases) {
    NamedList n = ListFromArguments(c.args);
    EXPECT_EQ(n.shown, c.shown) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(n.path, c.path) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(StepRecord, CutsLengthsToTheirFields) {
  LabelRecord v7 = V7Label(3);
  v7.bytes[0] = 30;
  v7.bytes[LabelRecord::LineOffset(4)] = 200;
  LabelRecord r = StepRecord(v7.bytes.data());
  EXPECT_EQ(r.bytes[0], 20);
  EXPECT_EQ(r.bytes[LabelRecord::LineOffset(4)], 56);
  EXPECT_EQ(r.Line(5), v7.Line(5));
}

TEST_F(StepTest, ConvertsEveryRecordInPlace) {
  const std::string old = V7List(kV7ListRecords);
  // 1001 records of 316 bytes; at 894 bytes each they make the 894894 expected after the
  // conversion.
  ASSERT_EQ(old.size(), 316316u);
  WriteBytes("mylist.lst", old);  // found whatever its case
  // The conversion puts a new file in the old one's place, so the owner-only rights set here must
  // be carried over to it.
  std::filesystem::permissions("mylist.lst", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  ProgramRun run = RunProgram(RunStep, {"mylist"});
  EXPECT_EQ(run.rc, 0);
  EXPECT_EQ(run.lines(), (std::vector<std::string>{
                             kBanner, "",
                             "Converting MYLIST.LST to MORVEK v8.0 data format. Please Wait...",
                             "Done. MYLIST.LST in Morvek v8.0 format."}));

  const std::string now = FileText("mylist.lst");
  ASSERT_EQ(now.size(), 894894u);
  for (int k = 0; k < kV7ListRecords; ++k) {
    std::string rec = now.substr(894 * k, 894);
    std::string expected = old.substr(316 * k, 316);
    // Byte 9 of the header record is the version, the one old byte that changes. The rest must
    // match exactly, including the bytes behind each text's length, which V7Label fills with
    // letters.
    if (k == 0) expected[9] = 8;
    ASSERT_EQ(rec.substr(0, 316), expected) << "record " << k;
    ASSERT_EQ(rec.substr(316), std::string(578, '\0')) << "record " << k;  // picture and GraphicFlag
  }
  EXPECT_FALSE(std::filesystem::exists("MYLIST.LST"));  // replaced, not written beside it
  EXPECT_EQ(std::filesystem::status("mylist.lst").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(FileExists(kTempName));

  // The version byte written by the first run makes the second one refuse and leave the list
  // alone.
  ProgramRun again = RunProgram(RunStep, {"mylist"});
  EXPECT_EQ(again.lines().back(), "MYLIST.LST already in v8.x format.");
  EXPECT_EQ(FileText("mylist.lst"), now);
}

TEST_F(StepTest, LongerListConvertedUpToItsLastCompleteRecord) {
  // The 315 stray bytes are one short of a record, so they are dropped and 1003 records remain.
  WriteBytes("MORVEK.LST", V7List(1003, 315));
  ASSERT_EQ(RunProgram(RunStep, {}).rc, 0);
  const std::string now = FileText("MORVEK.LST");
  ASSERT_EQ(now.size(), 1003u * 894);
  EXPECT_EQ(now.substr(1002 * 894, 316), V7Bytes(V7Label(1002)));
}

TEST_F(StepTest, RefusalsChangeNothing) {
  std::string v8 = V7List(kV7ListRecords);
  v8[9] = 8;
  // Three records are far too few for a 7.x list, yet the answer is about version 8: the version
  // is looked at before the size.
  std::string small_v8 = V7List(3);
  small_v8[9] = 8;
  struct Case {
    const char* what;
    std::string bytes;  // the list MORVEK.LST; none when empty
    int64_t free_space;
    std::vector<std::string> said;
  } cases[] = {
      {"no list", "", 1 << 30, {"Cannot find: MORVEK.LST"}},
      {"one byte short", V7List(kV7ListRecords).substr(0, 316315), 1 << 30,
       {"Must convert using MORVLIFT first, to put it into Ver 7 format."}},
      {"too short for a version byte", "abc", 1 << 30,
       {"Must convert using MORVLIFT first, to put it into Ver 7 format."}},
      {"version 8", v8, 1 << 30, {"MORVEK.LST already in v8.x format."}},
      {"version 8 whatever the size", small_v8, 1 << 30, {"MORVEK.LST already in v8.x format."}},
      {"disk space", V7List(kV7ListRecords), 632631,
       {"Not enough disk space available.", "need at least 632632 bytes free."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.bytes.empty()) WriteBytes("MORVEK.LST", c.bytes);
    // The disk-space case has 632631 bytes, one less than twice the 316316 of the list.
    SetFreeSpaceForTest(c.free_space);
    ProgramRun run = RunProgram(RunStep, {});
    // A refusal is told by its text alone; the return code is 0, as after a conversion.
    EXPECT_EQ(run.rc, 0);
    std::vector<std::string> expected = {kBanner, ""};
    expected.insert(expected.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(run.lines(), expected);
    EXPECT_EQ(FileText("MORVEK.LST"), c.bytes);
    EXPECT_FALSE(FileExists(kTempName));
    // The next case must not find this list, above all one that expects none.
    std::filesystem::remove("MORVEK.LST");
  }
}

TEST_F(StepTest, EnoughSpaceAtExactlyTwiceTheSize) {
  WriteBytes("MORVEK.LST", V7List(kV7ListRecords));
  SetFreeSpaceForTest(632632);
  EXPECT_EQ(RunProgram(RunStep, {}).lines().back(), "Done. MORVEK.LST in Morvek v8.0 format.");
}

TEST_F(StepTest, ListThatCannotBeReadIsRefusedOrARunTimeStop) {
  // A directory with the list's name gives a message and code 1, not a run-time stop.
  std::filesystem::create_directory("MORVEK.LST");
  ProgramRun refused = RunProgram(RunStep, {});
  EXPECT_EQ(refused.rc, 1);
  EXPECT_EQ(refused.lines().back(), "MORVEK.LST is not a file (a directory)");
  // In a directory that cannot be listed, work.lst may be WORK.LST: not
  // "Cannot find".
  std::filesystem::create_directory("d");
  const std::string old = V7List(kV7ListRecords);
  WriteBytes("d/work.lst", old);
  // The argument becomes WORK.LST while the file is work.lst, so finding it takes a directory
  // listing. That is denied, and the stop's number, EACCES, comes back as the child's exit code.
  int result = RunInUnlistedDir("d", [] { return RunProgram(RunStep, {"work"}).rc; });
  if (result == -1) GTEST_SKIP() << "no user to run as";
  EXPECT_EQ(result, EACCES);
  EXPECT_EQ(FileText("d/work.lst"), old);
}

TEST_F(StepTest, DoneStartsWhereTheWaitTextEnded) {
  // On a terminal the row is deleted with the cursor saved and put back.
  WriteBytes("MORVEK.LST", V7List(kV7ListRecords));
  ProgramRun run = RunProgram(RunStep, {}, true);
  // The literals are split because a hex escape takes in every hex digit after it: "\x1b7" would
  // be one character. The sequence is save cursor, delete line, restore cursor, so "Done." starts
  // in the column where the wait text ended.
  EXPECT_NE(run.out.find("Please Wait...\x1b" "7\x1b[M\x1b" "8Done. MORVEK.LST in Morvek v8.0 format.\n"),
            std::string::npos)
      << run.out;
}

// The temporary file is made beside the list, so a list on another file
// system than the current directory takes the new content in one rename.
TEST_F(StepTest, AListElsewhereIsConvertedThere) {
  OtherFileSystemDir other;
  if (other.empty()) GTEST_SKIP() << "no other file system at /dev/shm";
  const std::string folder = other.path();
  WriteBytes(folder + "/OLD.LST", V7List(kV7ListRecords));
  ProgramRun run = RunProgram(RunStep, {folder + "/old"});
  EXPECT_EQ(run.rc, 0);
  // The message shows the whole path in capitals, while the folder on disk is reached in its own
  // case.
  EXPECT_EQ(run.lines().back(), "Done. " + UpperCase(folder) + "/OLD.LST in Morvek v8.0 format.");
  EXPECT_EQ(FileText(folder + "/OLD.LST").size(), 894894u);
  // One entry means the list was replaced and no temporary file stayed beside it; the current
  // directory must be empty too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
}

}  // namespace
}  // namespace morv
