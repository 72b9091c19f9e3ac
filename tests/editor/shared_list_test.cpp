// Programs sharing one list, as real processes on pseudo-terminals: two
// editors saving, morvtidy open while an editor saves, and the list taken
// away from under a running editor. No label is lost, and nothing that
// failed is shown as done.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>

#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"
#include "tests/editor/list_session.h"

namespace morv {
namespace {

std::string Numbered(char who, int i) { return std::string(1, who) + std::to_string(1000 + i); }

void Quit(PtySession& morvek) {
  morvek.Send(kF10Key);
  morvek.Send("Y");
  int status = morvek.WaitExit(10000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Each editor puts a new label in the first free slot of the list as it is
// when it saves, never of the list as it read it at its start: 200 saves
// each, first in turn, then at random moments into each other's saves.
TEST(SharedList, TwoEditorsSavingLoseNoLabel) {
  ScratchDir dir;
  const std::vector<std::string> old = {"OLD1", "OLD2", "OLD3"};
  WriteWorkLists(dir.path(), old, 1001);
  const std::filesystem::path list = dir.path() / "WORK.LST";
  auto a = MorvekOnPty(dir.path(), "work"), b = MorvekOnPty(dir.path(), "work");
  ASSERT_NE(a->WaitFor("Press F8 For Help"), std::string::npos);
  ASSERT_NE(b->WaitFor("Press F8 For Help"), std::string::npos);

  constexpr int kInTurn = 100, kEach = 200;
  for (int i = 0; i < kInTurn; ++i) {
    for (auto [who, morvek] : {std::pair{'A', a.get()}, std::pair{'B', b.get()}}) {
      morvek->Send(SaveKeys(Numbered(who, i)));
      ASSERT_TRUE(WaitUntil([&] { return ListHolds(list, Numbered(who, i)); }, 10000, 2)) << Numbered(who, i);
    }
  }
  std::mt19937 random(17);
  int next[2] = {kInTurn, kInTurn};
  while (next[0] < kEach || next[1] < kEach) {
    const int which = static_cast<int>(random() % 2);
    for (int burst = 1 + static_cast<int>(random() % 4); burst > 0 && next[which] < kEach; --burst)
      (which ? b : a)->Send(SaveKeys(Numbered(which ? 'B' : 'A', next[which]++)));
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 15));
  }
  // On to the count when the last ones never come: it names what was lost.
  EXPECT_TRUE(WaitUntil(
      [&] { return ListHolds(list, Numbered('A', kEach - 1)) && ListHolds(list, Numbered('B', kEach - 1)); }, 30000, 5));
  Quit(*a);
  Quit(*b);

  std::vector<std::string> names = ListNames(list), expected = old;
  for (char who : {'A', 'B'})
    for (int i = 0; i < kEach; ++i) expected.push_back(Numbered(who, i));
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), old);  // where they were
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> lost, extra;
  std::set_difference(expected.begin(), expected.end(), names.begin(), names.end(), std::back_inserter(lost));
  std::set_difference(names.begin(), names.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_EQ(lost, std::vector<std::string>{});
  EXPECT_EQ(extra, std::vector<std::string>{});  // each once
}

// A label the other editor saved is there for this one: F9 L shows it, and
// saving under its name asks before writing over it.
TEST(SharedList, WhatTheOtherSavedIsFound) {
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"OLD"});
  auto a = MorvekOnPty(dir.path(), "work"), b = MorvekOnPty(dir.path(), "work");
  ASSERT_NE(a->WaitFor("Press F8 For Help"), std::string::npos);
  ASSERT_NE(b->WaitFor("Press F8 For Help"), std::string::npos);
  a->Send("from a");
  a->Send(SaveKeys("SHARED"));
  ASSERT_TRUE(WaitUntil([&] { return ListHolds(dir.path() / "WORK.LST", "SHARED"); }));

  std::size_t at = b->OutputSize();
  b->Send(std::string(kF9Key) + "l");
  ASSERT_NE(b->WaitFor("SHARED", at), std::string::npos);
  b->Send("\x1b");
  ASSERT_TRUE(b->WaitQuiet(100)) << b->Output();  // a lone Esc, not the start of the next keys
  at = b->OutputSize();
  b->Send("from b");
  b->Send(SaveKeys("SHARED"));
  ASSERT_NE(b->WaitFor("Exists!.", at), std::string::npos);
  b->Send("N\r");  // no, and no other name
  Quit(*a);
  Quit(*b);
  EXPECT_EQ(ListNames(dir.path() / "WORK.LST"), (std::vector<std::string>{"OLD", "SHARED"}));
  EXPECT_NE(FileText(dir.path() / "WORK.LST").find("from a"), std::string::npos);
  EXPECT_EQ(FileText(dir.path() / "WORK.LST").find("from b"), std::string::npos);
}

// morvtidy at its browser while an editor saves a label: its rewrite would
// drop that label, so it writes nothing, says so and ends with status 1.
TEST(SharedList, TidyOpenWhileAnEditorSaves) {
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"CHARLIE", "ALPHA", "BRAVO"});
  const std::filesystem::path list = dir.path() / "WORK.LST";
  PtySession tidy("exec " MORV_BIN_DIR "/morvtidy work", {.dir = dir.path(), .env = {{"TERM", "xterm-256color"}}});
  ASSERT_NE(tidy.WaitFor("ONLY to a Sort"), std::string::npos);
  tidy.Send("nn");
  ASSERT_NE(tidy.WaitFor("to Tag/Untag Labels"), std::string::npos);

  auto morvek = MorvekOnPty(dir.path(), "work");
  ASSERT_NE(morvek->WaitFor("Press F8 For Help"), std::string::npos);
  morvek->Send(SaveKeys("DELTA"));
  ASSERT_TRUE(WaitUntil([&] { return ListHolds(list, "DELTA"); }));
  const std::string saved = FileText(list);

  tidy.Send(" \r");  // CHARLIE tagged, and the rewrite
  ASSERT_NE(tidy.WaitFor("was changed by another program while MORVTIDY ran"), std::string::npos);
  int status = tidy.WaitExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(FileText(list), saved);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MORVTIDY.TMP"));
  Quit(*morvek);
}

// The list removed, renamed away or replaced by a directory while the
// editor runs (from its shell, a file manager, another user): the editor
// says so and goes on, Single prints the label being edited, and F9 S saves
// it into a list made anew (or, beside a directory, into one F2 opens).
TEST(SharedList, AListTakenAwayWhileTheEditorRuns) {
  const struct {
    const char* what;
    void (*away)(const std::filesystem::path& dir);
    const char* said;
    const char* saved_in;
  } cases[] = {
      {"removed", [](const auto& dir) { std::filesystem::remove(dir / "WORK.LST"); }, "WORK.LST is no longer there.",
       "WORK.LST"},
      {"renamed", [](const auto& dir) { std::filesystem::rename(dir / "WORK.LST", dir / "OLD.LST"); },
       "WORK.LST is no longer there.", "WORK.LST"},
      {"a directory",
       [](const auto& dir) {
         std::filesystem::remove(dir / "WORK.LST");
         std::filesystem::create_directory(dir / "WORK.LST");
       },
       "WORK.LST is not a file (a directory)", "OTHER.LST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteWorkLists(dir.path(), {"ALPHA"});
    auto morvek = MorvekOnPty(dir.path(), "/L0005 work");
    ASSERT_NE(morvek->WaitFor("Press F8 For Help"), std::string::npos);
    morvek->Send("KEPT TEXT");
    c.away(dir.path());

    std::size_t at = morvek->OutputSize();
    morvek->Send(kF5Key);
    ASSERT_NE(morvek->WaitFor(c.said, at), std::string::npos);
    morvek->Send(" ");
    ASSERT_NE(morvek->WaitFor("Choose:", at), std::string::npos);
    morvek->Send(std::string(kRightKey) + kRightKey + "\r");  // Exit -> Auto -> Single
    ASSERT_TRUE(WaitUntil([&] { return FileText(dir.path() / "OUT.PRN").find("KEPT TEXT") != std::string::npos; }));

    if (std::string(c.saved_in) == "OTHER.LST") {
      at = morvek->OutputSize();
      morvek->Send(std::string(kF2Key) + "other\r");
      ASSERT_NE(morvek->WaitFor("Is This Correct ?", at), std::string::npos);
      morvek->Send("Y");
    }
    at = morvek->OutputSize();
    morvek->Send(kF9Key);
    if (std::string(c.saved_in) == "WORK.LST") {
      ASSERT_NE(morvek->WaitFor(c.said, at), std::string::npos);  // F9 says it again
      morvek->Send(" ");
    }
    ASSERT_NE(morvek->WaitFor("[S]ave Or [L]oad", at), std::string::npos);
    morvek->Send("sKEPT\r");
    const std::filesystem::path saved = dir.path() / c.saved_in;
    ASSERT_TRUE(WaitUntil([&] { return ListHolds(saved, "KEPT"); }));
    Quit(*morvek);
    EXPECT_EQ(ListNames(saved), std::vector<std::string>{"KEPT"});
    EXPECT_EQ(FileText(saved).size(), 6u * kRecordSize);  // the /L count
    EXPECT_NE(FileText(saved).find("KEPT TEXT"), std::string::npos);
    if (std::filesystem::exists(dir.path() / "OLD.LST")) {
      EXPECT_EQ(ListNames(dir.path() / "OLD.LST"), std::vector<std::string>{"ALPHA"});
    }
  }
}

}  // namespace
}  // namespace morv
