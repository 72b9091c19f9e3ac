// morvtidy as a user runs it: the built program in a real terminal.
#include "maintenance/rebuild.h"
#include "tests/maintenance/tidy_fixture.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

TEST(TidyTerminal, SortOnlyRewritesTheList) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  const std::vector<LabelRecord> list = MakeList({"ECHO", "alpha", "DELTA", "BRAVO", "CHARLIE"}, 8);
  WriteFile("work.lst", Bytes(list));

  // The shell writes the exit code where morvtidy left the cursor, and the
  // pane stays alive (a dead pane scrolls to show its status line).
  TmuxSession tmux(MORV_BIN_DIR "/morvtidy work; echo rc=$?; sleep 10", {.dir = dir.path()});
  ASSERT_TRUE(tmux.WaitFor("Would you like to ONLY to a Sort ?"));
  EXPECT_EQ(tmux.Line(1).substr(0, 13), "MORVTIDY v8.2");
  tmux.Type("y");
  ASSERT_TRUE(tmux.WaitFor("rc="));

  // Banner kept on the normal screen, the cursor left on row 3.
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Line(1).substr(0, 13), "MORVTIDY v8.2");
  EXPECT_EQ(tmux.Line(2), "");
  EXPECT_EQ(tmux.Line(3), "rc=0");

  std::vector<LabelRecord> sorted{list[0], list[4], list[5], list[3], list[1], list[2]};
  while (sorted.size() < list.size()) sorted.push_back(FreeSlotRecord());
  EXPECT_LIST(FileText("work.lst"), Bytes(sorted));
  EXPECT_FALSE(FileExists("MORVTIDY.TMP"));
}

TEST(TidyTerminal, DeletingEveryLabelLeavesTheMessagesAtTheBottom) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  const std::vector<LabelRecord> list = MakeList({"ONE", "TWO"}, 4);
  WriteFile("MORVEK.LST", Bytes(list));

  TmuxSession tmux(MORV_BIN_DIR "/morvtidy; echo rc=$?; sleep 10", {.dir = dir.path()});
  ASSERT_TRUE(tmux.WaitFor("Would you like to ONLY to a Sort ?"));
  tmux.Type("n");
  ASSERT_TRUE(tmux.WaitFor("Would you like to Sort after the Deletions ?"));
  tmux.Type("n");
  ASSERT_TRUE(tmux.WaitFor("[Spacebar]"));
  tmux.Keys({"Space", "Enter"});  // ONE goes
  ASSERT_TRUE(tmux.WaitFor("ONE", 5000, false));
  tmux.Keys({"Space", "Enter"});  // and TWO
  ASSERT_TRUE(tmux.WaitFor("rc="));

  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  // Written at the cursor on row 24, they scroll the screen by one; the
  // shell's line on row 25 by one more.
  EXPECT_EQ(tmux.Line(22), "No labels exist in list file.");
  EXPECT_EQ(tmux.Line(23), "Cannot delete or sort non-existent labels.");
  EXPECT_EQ(tmux.Line(24), "rc=0");

  std::vector<LabelRecord> empty{list[0]};
  while (empty.size() < list.size()) empty.push_back(FreeSlotRecord());
  EXPECT_LIST(FileText("MORVEK.LST"), Bytes(empty));
}

}  // namespace
}  // namespace morv
