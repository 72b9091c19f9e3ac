#include <fcntl.h>

#include <cerrno>

#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit_reset.h"
#include "maintenance/rebuild.h"
#include "tests/common/file_faults.h"
#include "tests/maintenance/tidy_fixture.h"

namespace morv {
namespace {

using RebuildTest = TidyTest;

// MORVEK.LST with settings in its header, labels, a free slot and a stray
// name after it.
std::vector<LabelRecord> SettingsList(const std::vector<std::string>& names, int slots) {
  std::vector<LabelRecord> list = MakeList(names, slots);
  const uint8_t settings[] = {5, 0, 2, 0, 1, 1, 1, 1, 8, 0};
  for (int b = 0; b < 10; ++b) list[0].bytes[1 + b] = settings[b];
  list[names.size() + 2] = Label("GHOST");
  return list;
}

// The list expected after a rewrite: the old header, `kept` records of the
// old list in that order, free slots up to the same record count.
std::string Expected(const std::vector<LabelRecord>& old, const std::vector<int>& kept) {
  std::vector<LabelRecord> out{old[0]};
  for (int k : kept) out.push_back(old[static_cast<std::size_t>(k)]);
  while (out.size() < old.size()) out.push_back(FreeSlotRecord());
  return Bytes(out);
}

TEST_F(RebuildTest, FreeSlotForm) {
  LabelRecord r = FreeSlotRecord();
  EXPECT_EQ(r.Name(), std::string(20, ' '));
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.Line(i), std::string(56, ' '));
    EXPECT_EQ(r.Mode(i), 0);
    EXPECT_EQ(r.Justification(i), 0);
  }
  for (int b = 0; b < kPictureSize; ++b) ASSERT_EQ(r.Picture()[b], 0);
  EXPECT_EQ(r.GraphicFlag(), 0);
}

TEST_F(RebuildTest, EnterWithNothingTaggedKeepsOrderAndHeader) {
  auto list = SettingsList({"DELTA", "ALPHA", "CHARLIE"}, 8);
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("nn");
  keys.Push(kEnter);
  keys.Push(kEsc);
  EXPECT_EQ(RunTidy(), 0);
  EXPECT_LIST(FileText("MORVEK.LST"), Expected(list, {1, 2, 3}));
  EXPECT_FALSE(FileExists("MORVTIDY.TMP"));
}

// A run stopped in the browser, a key typed ahead, leaves nothing for the
// next after ResetMorvtidy: the same keys give the same list and screen.
TEST_F(RebuildTest, ARunAfterTheResetIsAFirstRun) {
  const auto list = SettingsList({"DELTA", "ALPHA", "CHARLIE"}, 8);
  auto tag_second = [&] {
    WriteFile("MORVEK.LST", Bytes(list));
    keys.Type("ny");
    for (int k : {kDown, kSpace, kEnter, kEsc}) keys.Push(k);
    EXPECT_EQ(RunTidy(), 0);
    std::string rows;
    for (int r = 1; r <= kRows; ++r) rows += Row(r) + "\n";
    return std::pair(FileText("MORVEK.LST"), rows);
  };
  const auto first = tag_second();

  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("ny");
  for (int k : {kDown, kDown, kSpace}) keys.Push(k);
  RunUntilKeysEnd();
  keys.Push('Y');
  keys.typed_ahead = true;
  keys.idle_polls_per_key = 0;
  EXPECT_FALSE(EscTypedAhead());
  keys.typed_ahead = false;
  keys.idle_polls_per_key = 1;
  ResetMorvtidy();
  const auto again = tag_second();
  EXPECT_LIST(again.first, first.first);
  EXPECT_EQ(again.second, first.second);
}

TEST_F(RebuildTest, ThreeTaggedThenSorted) {
  auto list = SettingsList({"DELTA", "alpha", "Bravo", "CHARLIE", "ECHO", "B", "BA", "AA"}, 12);
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("ny");
  // Tag DELTA (1), CHARLIE (4) and AA (8).
  for (int k : {kSpace, kDown, kDown, kDown, kSpace, kDown, kDown, kDown, kDown, kSpace, kEnter, kEsc}) keys.Push(k);
  EXPECT_EQ(RunTidy(), 0);
  // B, BA, Bravo, ECHO, alpha
  EXPECT_LIST(FileText("MORVEK.LST"), Expected(list, {6, 7, 3, 5, 2}));
}

TEST_F(RebuildTest, SortOnlyOfAFullList) {
  std::vector<std::string> names;
  for (int k = 1000; k >= 1; --k) names.push_back("N" + std::to_string(k));
  auto list = MakeList(names, 1000);
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("Y");
  EXPECT_EQ(RunTidy(), 0);
  std::string after = FileText("MORVEK.LST");
  ASSERT_EQ(after.size(), 1001u * kRecordSize);
  EXPECT_EQ(RecordOf(after, 1).bytes, list[1000].bytes);  // N1
  EXPECT_EQ(RecordOf(after, 2).bytes, list[991].bytes);   // N10
  EXPECT_EQ(RecordOf(after, 1000).bytes, list[2].bytes);  // N999
  // The end: the banner stays, the rest is cleared, the cursor on row 3.
  EXPECT_EQ(Row(1).substr(0, 13), "MORVTIDY v8.2");
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(TheScreen().cursor_col, 1);
  EXPECT_EQ(TheScreen().cursor_row, 3);
}

TEST_F(RebuildTest, QuestionsTakeOnlyTheirKeys) {
  auto list = SettingsList({"B", "A"}, 4);
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("x1n");  // only N or Y answer the first question
  keys.Type("q");    // anything but Y: no sort
  keys.Push(kEnter);
  keys.Push(kEsc);
  EXPECT_EQ(RunTidy(), 0);
  EXPECT_LIST(FileText("MORVEK.LST"), Expected(list, {1, 2}));
}

TEST_F(RebuildTest, SecondQuestionReplacesTheFirst) {
  WriteFile("MORVEK.LST", Bytes(SettingsList({"B", "A"}, 4)));
  keys.Type("n");
  RunUntilKeysEnd();
  EXPECT_EQ(Row(5), PadRight("Would you like to Sort after the Deletions ? ", 80, ' '));
  EXPECT_EQ(Row(6), std::string(80, ' '));  // the echoed N went with the first question
  EXPECT_EQ(TheScreen().cursor_col, 46);
  EXPECT_EQ(TheScreen().cursor_row, 5);
}

// Row 24 as the rewrite creates the temporary file, and as it renames it.
std::string g_row24_filling, g_row24_renaming;
int g_renaming_fg = 0;
int OpenSeeingRow24(const char* path, int flags, mode_t mode) {
  if (std::string_view(path).ends_with("MORVTIDY.TMP") && g_row24_filling.empty())
    g_row24_filling = TheScreen().RowText(24);
  return open(path, flags, mode);
}
int RenameSeeingRow24(const char* from, const char* to) {
  g_row24_renaming = TheScreen().RowText(24);
  g_renaming_fg = TheScreen().At(1 + static_cast<int>(g_row24_renaming.find_first_not_of(' ')), 24).fg;
  return rename(from, to);
}

TEST_F(RebuildTest, ProgressMessagesOnRow24) {
  const struct {
    const char* answers;
    std::string message;
  } cases[] = {
      {"nn", "Deleting Labels...Please Wait"},
      {"ny", "Deleting & Sorting Labels...Please Wait"},
      {"y", "Sorting Labels...Please Wait"},
  };
  auto centred = [](const std::string& text) {
    return PadRight(std::string(39 - text.size() / 2, ' ') + text, 80, ' ');
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    ResetMorvtidy();
    WriteFile("MORVEK.LST", Bytes(SettingsList({"B", "A"}, 4)));
    Ops().open = OpenSeeingRow24;
    Ops().rename = RenameSeeingRow24;
    g_row24_filling.clear();
    keys.Type(c.answers);
    keys.Push(kEnter);
    keys.Push(kEsc);
    EXPECT_EQ(RunTidy(), 0);
    EXPECT_EQ(g_row24_filling, centred("Creating Temporary File"));
    EXPECT_EQ(g_row24_renaming, centred(c.message));
    EXPECT_EQ(g_renaming_fg, kWhite + kBlink);
    EXPECT_EQ(Row(24), std::string(80, ' '));
  }
}

TEST_F(RebuildTest, TwoPassesOfTheDeleteLoop) {
  auto list = SettingsList({"ONE", "TWO", "THREE", "FOUR"}, 7);
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("nn");
  for (int k : {kSpace, kEnter}) keys.Push(k);  // ONE goes
  RunUntilKeysEnd();
  // The second browser shows the rebuilt list, nothing tagged.
  EXPECT_EQ(TextAt(2, 3, 4), "TWO ");
  EXPECT_EQ(TextAt(36, 17, 8), std::string(8, '\xC4'));
  EXPECT_EQ(TextAt(60, 23, 10), " Record: 1");
  for (int r = 3; r <= 14; ++r) EXPECT_NE(CellAt(5, r).fg, kCyan) << r;
  EXPECT_LIST(FileText("MORVEK.LST"), Expected(list, {2, 3, 4}));

  ResetMorvtidy();
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("nn");
  for (int k : {kSpace, kEnter, kDown, kSpace, kEnter, kEsc}) keys.Push(k);  // ONE, then THREE
  EXPECT_EQ(RunTidy(), 0);
  EXPECT_LIST(FileText("MORVEK.LST"), Expected(list, {2, 4}));
}

// Another program, once the first pass has given the new list its name
// (and synced its folder): takes the list's lock, or changes a label.
int g_holder = -1;
bool g_change = false;
int SyncThenAnotherProgram(const char* dir) {
  g_holder = open("MORVEK.LST", O_RDWR | O_CLOEXEC);
  if (g_change) {
    EXPECT_EQ(pwrite(g_holder, "X", 1, kRecordSize + 30), 1);
  } else {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    EXPECT_EQ(fcntl(g_holder, F_OFD_SETLK, &fl), 0);
  }
  return ResetFileOps(), Ops().sync_dir(dir);
}

// The second pass cannot rewrite (the wait for its lock given up, or the
// list changed by another program): the first pass's deletions stand, and
// the message says so, in lines that fit the screen, rather than that
// nothing was changed.
TEST_F(RebuildTest, ASecondPassThatCannotRewriteSaysWhatTheFirstChanged) {
  const struct {
    bool change;
    std::vector<std::string> said;
  } cases[] = {
      {false,
       {"MORVEK.LST is in use by another program",
        "MORVEK.LST holds the changes made before; nothing else was changed."}},
      {true,
       {"MORVEK.LST was changed by another program while MORVTIDY ran.",
        "MORVEK.LST holds the changes made before; nothing else was changed.", "Run MORVTIDY again."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change ? "changed" : "locked");
    ResetToolkit();
    ResetTidy();
    auto list = SettingsList({"ONE", "TWO", "THREE"}, 5);
    WriteFile("MORVEK.LST", Bytes(list));
    g_change = c.change;
    Ops().sync_dir = SyncThenAnotherProgram;
    keys.typed_ahead = true;  // the Esc waits while the rewrite does
    keys.Type("nn");
    for (int k : {kSpace, kEnter, kSpace, kEnter, kEsc}) keys.Push(k);  // ONE goes; TWO's rewrite cannot be
    EXPECT_EQ(RunTidy(), 1);
    close(g_holder);
    const std::string after = FileText("MORVEK.LST");
    EXPECT_EQ(Names(after), Names(Expected(list, {2, 3})));
    for (std::size_t k = 0; k < c.said.size(); ++k) EXPECT_EQ(TrimSpaces(Row(3 + static_cast<int>(k))), c.said[k]);
    EXPECT_FALSE(FileExists("MORVTIDY.TMP"));
    keys.keys.clear();
  }
}

TEST_F(RebuildTest, DeletingEveryLabel) {
  auto list = SettingsList({"ONE", "TWO"}, 4);
  WriteFile("MORVEK.LST", Bytes(list));
  keys.Type("nn");
  for (int k : {kSpace, kDown, kSpace, kEnter}) keys.Push(k);
  EXPECT_EQ(RunTidy(), 0);
  EXPECT_LIST(FileText("MORVEK.LST"), Expected(list, {}));
  // At the cursor, row 24, where the rebuild left it: the second line
  // scrolls the screen up by one.
  EXPECT_EQ(TextAt(1, 23, 30), "No labels exist in list file. ");
  EXPECT_EQ(TextAt(1, 24, 43), "Cannot delete or sort non-existent labels. ");
  for (int r : {1, 2, 22, 25}) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(TheScreen().cursor_col, 1);
  EXPECT_EQ(TheScreen().cursor_row, 25);
}

// Each failing point of the rewrite: a failing write, sync or close, or the
// directory read that finds where the list lies, stops the program with the
// old list as it was and no temporary file; a failing rename leaves the old
// list, the new content in MORVTIDY.TMP, says so, and ends with status 1.
TEST_F(RebuildTest, FaultsLeaveTheOldListWhole) {
  auto list = SettingsList({"C", "B", "A"}, 1000);  // 14 writes for each pass
  const std::string old = Bytes(list);
  const std::string sorted = Expected(list, {3, 2, 1});
  // A name in another case than the file's: finding it reads the directory.
  auto run = [&] {
    ResetMorvtidy();
    std::filesystem::remove("MORVTIDY.TMP");
    WriteFile("morvek.lst", old);
    keys.Type("y");
    return RunTidy();
  };
  FileFaults faults;
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(FileText("morvek.lst"), sorted);
  const FileOpCounts counted = faults.counts();
  std::vector<FaultPoint> stops(std::begin(kWriteFaults), std::end(kWriteFaults));
  stops.push_back(kRenameFaults[1]);
  for (const FaultPoint& p : stops) {
    SCOPED_TRACE(p.name);
    Inject(faults, p, counted);
    EXPECT_EQ(StopCode(run), p.error);
    EXPECT_LIST(FileText("morvek.lst"), old);
    EXPECT_FALSE(std::filesystem::exists("MORVTIDY.TMP"));
  }
  {
    const FaultPoint& p = kRenameFaults[0];
    SCOPED_TRACE(p.name);
    Inject(faults, p, counted);
    EXPECT_EQ(run(), 1);  // no further key is read
    EXPECT_LIST(FileText("morvek.lst"), old);
    EXPECT_LIST(FileText("MORVTIDY.TMP"), sorted);
    EXPECT_EQ(TextAt(1, 3, 24), "ERROR: Could not rename ");
    EXPECT_EQ(TextAt(1, 4, 25), "MORVEK.LST is unchanged. ");
    EXPECT_EQ(TextAt(1, 5, 61), "Its new content is in MORVTIDY.TMP in the current directory. ");
    EXPECT_EQ(Row(1).substr(0, 13), "MORVTIDY v8.2");
  }
}

TEST_F(RebuildTest, ListInAnotherDirectoryKeepsItsPermissions) {
  std::filesystem::create_directory("lists");
  auto list = SettingsList({"B", "A"}, 4);
  WriteFile("lists/work.lst", Bytes(list));
  const auto private_list = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  std::filesystem::permissions("lists/work.lst", private_list);
  keys.Type("y");
  EXPECT_EQ(RunTidy({"lists\\work"}), 0);
  EXPECT_LIST(FileText("lists/work.lst"), Expected(list, {2, 1}));
  EXPECT_EQ(std::filesystem::status("lists/work.lst").permissions(), private_list);
  EXPECT_FALSE(FileExists("MORVTIDY.TMP"));
}

}  // namespace
}  // namespace morv
