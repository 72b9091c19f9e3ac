/*
 * Checks what the program does between its command line and the first question: which list it
 * picks, and when it refuses to go on. Each test but the first prepares files in the current
 * directory, runs the program with scripted keys, and reads back the status, the messages on the
 * screen and the list. Many refusals are tested with no key queued, since they come before the
 * question. A missing list, too little space or too many labels end with status 0; a list that is
 * there but cannot be used gives a nonzero status.
 */
#include <sys/stat.h>

#include <filesystem>

#include "maintenance/start_up.h"
#include "tests/common/unlisted_dir.h"
#include "tests/maintenance/tidy_fixture.h"

namespace morv {
namespace {

TEST(ListNameFrom, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"work", "WORK.LST"},
      {"work.lst", "WORK.LST"},
      {"x.lsta", "X.LSTA"},              // ".LST" anywhere: nothing appended
      {"a:\\lists\\work.lst", "A:/LISTS/WORK.LST"},
      {"lists\\work", "lists/WORK.LST"},  // directories keep their case
      {"../Lists/work", "../Lists/WORK.LST"},
  };
  // Backslashes become slashes. A path with a drive letter is put in upper case as a whole, a
  // relative one in its last part alone.
  for (auto [arg, name] : cases) EXPECT_EQ(ListNameFrom(arg), name) << arg;
}

using StartUpTest = TidyTest;

TEST_F(StartUpTest, BannerThenTheFirstQuestion) {
  WriteFile("MORVEK.LST", Bytes(MakeList({"ONE"}, 3)));
  RunUntilKeysEnd();
  EXPECT_EQ(Row(1).substr(0, 36), "MORVTIDY v8.2 - Morvek Develop. 2026");
  for (int c : {1, 38, 80}) {
    EXPECT_EQ(CellAt(c, 1).fg, kWhite) << c;
    EXPECT_EQ(CellAt(c, 1).bg, kBlue) << c;
  }
  EXPECT_EQ(TextAt(1, 5, 36), "Would you like to ONLY to a Sort ?  ");
  // The question ends in column 34; the cursor waits for the answer after one blank.
  EXPECT_EQ(TheScreen().cursor_col, 36);
  EXPECT_EQ(CellAt(1, 5).fg, kWhite);
}

TEST_F(StartUpTest, MissingListFallsBackToDefaultSilently) {
  for (const char* arg : {"work", "a:\\lists\\work.lst"}) {
    // Written anew for each argument, because the run before has already sorted it and would leave
    // nothing to show that this one did.
    WriteFile("MORVEK.LST", Bytes(MakeList({"ZED", "ALF"}, 3)));
    keys.Type("y");
    EXPECT_EQ(RunTidy({arg}), 0);
    std::string after = FileText("MORVEK.LST");
    EXPECT_EQ(TrimSpaces(RecordOf(after, 1).Name()), "ALF") << arg;
    EXPECT_FALSE(FileExists("WORK.LST"));
  }
}

TEST_F(StartUpTest, NamedListFoundWhateverItsCase) {
  WriteFile("MORVEK.LST", Bytes(MakeList({"B", "A"}, 2)));
  WriteFile("work.lst", Bytes(MakeList({"Y", "X"}, 2)));
  keys.Type("y");
  EXPECT_EQ(RunTidy({"Work"}), 0);
  // The list keeps the name it has on disk, and the default list beside it stays unsorted: it is a
  // fallback, not a second list to work on.
  EXPECT_EQ(TrimSpaces(RecordOf(FileText("work.lst"), 1).Name()), "X");
  EXPECT_EQ(TrimSpaces(RecordOf(FileText("MORVEK.LST"), 1).Name()), "B");
}

TEST_F(StartUpTest, BothMissing) {
  EXPECT_EQ(RunTidy({"work"}), 0);
  EXPECT_EQ(TextAt(1, 3, 26), "MORVEK.LST does not exist ");
  EXPECT_EQ(TheScreen().cursor_row, 4);
  EXPECT_EQ(TheScreen().cursor_col, 1);
}

TEST_F(StartUpTest, ListThatIsThereButCannotBeUsedIsRefused) {
  const struct {
    void (*make)();
    const char* said;
  } cases[] = {
      {[] { std::filesystem::create_directory("MORVEK.LST"); }, "MORVEK.LST is not a file (a directory)"},
      {[] { mkfifo("MORVEK.LST", 0666); }, "MORVEK.LST is not a file (a FIFO)"},
      {[] { WriteFile("MORVEK.LST", "short"); }, "MORVEK.LST is too short to be a list (5 bytes)"},
  };
  // remove_all clears what the case before left, be it a directory, a FIFO or a file. Opening a
  // FIFO for reading normally waits for a writer, so the FIFO case also shows that the program
  // does not hang on one.
  for (const auto& c : cases) {
    ResetMorvtidy();
    std::filesystem::remove_all("MORVEK.LST");
    c.make();
    EXPECT_EQ(RunTidy(), 1) << c.said;
    EXPECT_EQ(Row(3).substr(0, std::string(c.said).size()), c.said);
    EXPECT_EQ(Row(4).substr(0, 20), "Nothing was changed.");
  }
  // In a directory that cannot be listed, work.lst may be WORK.LST: no
  // "does not exist", and no other list taken in its place.
  std::filesystem::create_directory("d");
  const std::string list = Bytes(MakeList({"B", "A"}, 3));
  WriteFile("d/work.lst", list);
  WriteFile("d/MORVEK.LST", list);
  int result = RunInUnlistedDir("d", [&] { return RunTidy({"work"}); });
  if (result == -1) GTEST_SKIP() << "no user to run as";
  EXPECT_EQ(result, EACCES);
  // Both lists must be as they were: the named one could not be found for certain, and MORVEK.LST
  // beside it must not be sorted instead.
  EXPECT_EQ(FileText("d/work.lst"), list);
  EXPECT_EQ(FileText("d/MORVEK.LST"), list);
}

TEST_F(StartUpTest, ListWithoutLabels) {
  // Record 1 free: later names are not labels.
  std::vector<LabelRecord> list = MakeList({}, 4);
  // Record 1 is free and ends the labels, so this name at record 2 is not counted and the list is
  // taken as empty.
  list[2] = Label("LATER");
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("y");
  EXPECT_EQ(RunTidy(), 0);
  EXPECT_EQ(TextAt(1, 5, 30), "No labels exist in list file. ");
  EXPECT_EQ(TextAt(1, 6, 43), "Cannot delete or sort non-existent labels. ");
  EXPECT_LIST(FileText("MORVEK.LST"), Bytes(list));
  EXPECT_FALSE(FileExists("MORVTIDY.TMP"));
}

TEST_F(StartUpTest, FreeSpaceMustBeTwiceTheList) {
  const std::string list = Bytes(MakeList({"B", "A"}, 9));  // 8940 bytes
  WriteFile("MORVEK.LST", list);
  // The header and nine slots make ten records, 8940 bytes, so 17880 must be free. One byte less
  // is refused before any question; exactly twice the size, tried below, is enough.
  SetFreeSpaceForTest(2 * 8940 - 1);
  EXPECT_EQ(RunTidy(), 0);
  EXPECT_EQ(TextAt(1, 3, 43), "Not enough space to create temporary file. ");
  EXPECT_EQ(TextAt(1, 4, 32), "Need at least 17880 bytes free. ");
  EXPECT_EQ(TheScreen().cursor_row, 5);

  ResetMorvtidy();
  SetFreeSpaceForTest(2 * 8940);
  keys.Type("y");
  EXPECT_EQ(RunTidy(), 0);
  EXPECT_EQ(TrimSpaces(RecordOf(FileText("MORVEK.LST"), 1).Name()), "A");  // sorted
}

TEST_F(StartUpTest, LabelsPastSlot1000AreRefused) {
  std::vector<std::string> names;
  for (int k = 1; k <= 1001; ++k) names.push_back("L" + std::to_string(k));
  const std::string list = Bytes(MakeList(names, 1002));
  WriteFile("MORVEK.LST", list);
  EXPECT_EQ(RunTidy(), 0);
  // The comparison stops at column 30, within the number, so it does not pin the rest of the
  // message.
  EXPECT_EQ(TextAt(1, 3, 30), "MORVEK.LST holds more than 100");
  EXPECT_EQ(TextAt(1, 4, 20), "Nothing was changed.");
  EXPECT_LIST(FileText("MORVEK.LST"), list);
}

TEST_F(StartUpTest, LongListEndingBeforeSlot1000IsTidied) {
  std::vector<LabelRecord> list = MakeList({"B", "A"}, 1200);
  list[1100] = Label("NOT A LABEL");
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("y");
  EXPECT_EQ(RunTidy(), 0);
  std::string after = FileText("MORVEK.LST");
  // The labels end at the free record 3, so the 1200 slots are no reason to refuse. The rewrite
  // drops the slots past 1000, and the stray name at record 1100 goes with them.
  EXPECT_EQ(after.size(), 1001u * kRecordSize);  // header and the first 1000 slots
  EXPECT_EQ(TrimSpaces(RecordOf(after, 1).Name()), "A");
  EXPECT_EQ(TrimSpaces(RecordOf(after, 2).Name()), "B");
}

}  // namespace
}  // namespace morv
