// The built programs in real terminals, on lists other programs change and
// with system calls made to fail: no label is lost, no failure is shown as
// success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/common/scratch_dir.h"
#include "tests/editor/list_session.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

bool StraceInjects() { return system("strace -o /dev/null -e inject=pwrite64:error=ENOSPC true 2>/dev/null") == 0; }

// F9, S and the name, each once the screen asks for it; then Enter.
void TypeSave(TmuxSession& morvek, const std::string& name) {
  morvek.Keys({"F9"});
  ASSERT_TRUE(morvek.WaitFor("[S]ave Or [L]oad"));
  morvek.Type("s");
  ASSERT_TRUE(morvek.WaitFor("Name Of Label:"));
  morvek.Type(name);
  morvek.Keys({"Enter"});
}

// morvtidy sorts the list while morvek has it open: morvek's Auto prints,
// and its next save goes to, the sorted list now under the name, not the
// old file.
TEST(ListTerminal, ListRewrittenBesideMorvek) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"CHARLIE", "ALPHA", "BRAVO"});
  const std::string printed = (dir.path() / "OUT.PRN").string();
  TmuxSession morvek(MORV_BIN_DIR "/morvek work; echo rc=$?; sleep 30",
                     {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:" + printed}}});
  ASSERT_TRUE(morvek.WaitFor("Press F8 For Help"));

  TmuxSession tidy(MORV_BIN_DIR "/morvtidy work; echo rc=$?; sleep 30", {.dir = dir.path()});
  ASSERT_TRUE(tidy.WaitFor("Would you like to ONLY to a Sort ?"));
  tidy.Type("y");
  ASSERT_TRUE(tidy.WaitFor("rc=0"));
  ASSERT_EQ(ListNames(dir.path() / "WORK.LST"), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE"}));

  morvek.Keys({"F5"});
  ASSERT_TRUE(morvek.WaitFor("Choose:"));
  morvek.Keys({"Right", "Enter"});  // Exit -> Auto
  ASSERT_TRUE(morvek.WaitFor("Choose:", 5000, false));
  ASSERT_NO_FATAL_FAILURE(TypeSave(morvek, "delta"));
  ASSERT_TRUE(morvek.WaitFor("Name Of Label:", 5000, false));
  morvek.Keys({"F10"});
  ASSERT_TRUE(morvek.WaitFor("Are you Sure ?"));
  morvek.Type("Y");
  ASSERT_TRUE(morvek.WaitFor("rc=0"));

  EXPECT_EQ(ListNames(dir.path() / "WORK.LST"), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
  const std::string paper = FileText(printed);
  const std::size_t alpha = paper.find("ALPHA line"), bravo = paper.find("BRAVO line"),
                    charlie = paper.find("CHARLIE line");
  EXPECT_TRUE(alpha < bravo && bravo < charlie && charlie != std::string::npos) << "printed:\n" << paper;
}

// morvtidy sorts the list while Auto waits for paper: record 2 is another
// label now, so Auto ends and says where, instead of skipping one label and
// printing another twice.
TEST(ListTerminal, AutoStopsWhenTheListIsRewrittenMidRun) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"CHARLIE", "ALPHA", "BRAVO", "DELTA"});
  const auto status = [&](char byte) { std::ofstream(dir.path() / "STATUS", std::ios::binary) << byte; };
  status('\x90');
  const std::string printed = (dir.path() / "OUT.PRN").string();
  TmuxSession morvek(MORV_BIN_DIR "/morvek work; echo rc=$?; sleep 30",
                     {.dir = dir.path(),
                      .env = {{"MORVEK_SOUND", "off"},
                              {"MORVEK_PRINTER", "file:" + printed},
                              {"MORVEK_PRINTER_STATUS", (dir.path() / "STATUS").string()}}});
  ASSERT_TRUE(morvek.WaitFor("Press F8 For Help"));
  status('\x30');  // no paper
  morvek.Keys({"F5"});
  ASSERT_TRUE(morvek.WaitFor("Choose:"));
  morvek.Keys({"Right", "Enter"});  // Exit -> Auto
  ASSERT_TRUE(morvek.WaitFor("NO PAPER DETECTED"));

  TmuxSession tidy(MORV_BIN_DIR "/morvtidy work; echo rc=$?; sleep 30", {.dir = dir.path()});
  ASSERT_TRUE(tidy.WaitFor("Would you like to ONLY to a Sort ?"));
  tidy.Type("y");
  ASSERT_TRUE(tidy.WaitFor("rc=0"));
  status('\x90');
  morvek.Keys({"Enter"});  // paper in: CHARLIE was skipped, as a label is at the message
  ASSERT_TRUE(morvek.WaitFor("WORK.LST was changed by another program: Auto stopped after label #1"));
  morvek.Keys({"Space"});
  ASSERT_TRUE(morvek.WaitFor("was changed by another program", 5000, false));
  EXPECT_EQ(FileText(printed).find(" line"), std::string::npos) << FileText(printed);  // no label of the sorted list
  morvek.Keys({"F10"});
  ASSERT_TRUE(morvek.WaitFor("Are you Sure ?"));
  morvek.Type("Y");
  ASSERT_TRUE(morvek.WaitFor("rc=0"));
}

// The built programs with a system call made to fail by strace.
TEST(ListTerminal, InjectedFaults) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  if (!StraceInjects()) GTEST_SKIP() << "no strace that may trace here";
  const struct {
    const char* command;
    const char* shown;
    int rc;
    const char* list;  // unchanged, or not there when it was to be made
  } cases[] = {
      // A new list on a full disk: the stop, and no list left half-made.
      {"strace -f -o /dev/null -e inject=pwrite64:error=ENOSPC " MORV_BIN_DIR "/morvek /L0005 new", "Runtime error 28",
       28, "NEW.LST"},
      // A rewrite whose rename fails: the old list, and where the new one is.
      {"strace -f -o /dev/null -e inject=rename,renameat,renameat2:error=EXDEV " MORV_BIN_DIR "/morvtidy work",
       "ERROR: Could not rename", 1, "WORK.LST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ScratchDir dir;
    WriteWorkLists(dir.path(), {"CHARLIE", "ALPHA"});
    const std::string morvek_lst = FileText(dir.path() / "MORVEK.LST");
    const std::string work = FileText(dir.path() / "WORK.LST");
    TmuxSession tmux(std::string(c.command) + "; echo rc=$?; sleep 30",
                     {.dir = dir.path(),
                      .env = {{"MORVEK_SOUND", "off"},
                              {"MORVEK_PRINTER", "file:/dev/null"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}}});  // no leak check under ptrace
    if (std::string(c.shown) != "Runtime error 28") {
      ASSERT_TRUE(tmux.WaitFor("Would you like to ONLY to a Sort ?"));
      tmux.Type("y");
    }
    ASSERT_TRUE(tmux.WaitFor("rc=" + std::to_string(c.rc), 10000));
    EXPECT_TRUE(tmux.WaitFor(c.shown, 100));
    EXPECT_EQ(FileText(dir.path() / "MORVEK.LST"), morvek_lst);
    EXPECT_EQ(FileText(dir.path() / "WORK.LST"), work);
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries.push_back(e.path().filename());
    std::sort(entries.begin(), entries.end());
    if (std::string(c.list) == "NEW.LST")
      EXPECT_EQ(entries, (std::vector<std::string>{"MORVEK.LST", "WORK.LST"}));
    else
      EXPECT_EQ(entries, (std::vector<std::string>{"MORVEK.LST", "MORVTIDY.TMP", "WORK.LST"}));
  }
}

// morvek on WORK.LST in tmux under strace, a system call of its made to
// fail (`strace_args`), "kept line" typed on the label: each test shows that
// after the failure the label is still on the screen, and saved once the
// disk takes it.
class KeptLabel {
 public:
  KeptLabel(const ScratchDir& dir, const std::string& strace_args)
      : dir_(dir),
        tmux_("strace -f -o /dev/null " + strace_args + " " MORV_BIN_DIR "/morvek work; echo rc=$?; sleep 30",
              {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"ASAN_OPTIONS", "detect_leaks=0"}}}) {}

  TmuxSession& tmux() { return tmux_; }
  void Start() {
    ASSERT_TRUE(tmux_.WaitFor("Press F8 For Help", 10000));
    tmux_.Type("kept line");
  }
  // The box, then the editor with the label once a key has closed it.
  void Said(const std::string& text) {
    ASSERT_TRUE(tmux_.WaitFor(text));
    tmux_.Keys({"Space"});
    ASSERT_TRUE(tmux_.WaitFor(text, 5000, false));
    EXPECT_NE(tmux_.Screen().find("kept line"), std::string::npos) << tmux_.Screen();
  }
  // The save done, F10 Y ends the editor, and the list holds `names`, the
  // kept label among them.
  void SavedAs(const std::vector<std::string>& names) {
    ASSERT_TRUE(tmux_.WaitFor("Name Of Label:", 5000, false));
    tmux_.Keys({"F10"});
    ASSERT_TRUE(tmux_.WaitFor("Are you Sure ?"));
    tmux_.Type("Y");
    ASSERT_TRUE(tmux_.WaitFor("rc=0", 10000));
    EXPECT_EQ(ListNames(dir_.path() / "WORK.LST"), names);
    EXPECT_NE(FileText(dir_.path() / "WORK.LST").find("kept line"), std::string::npos);
  }

 private:
  const ScratchDir& dir_;
  TmuxSession tmux_;
};

// A save the disk refuses (the write, or the sync of a share that went
// away): the box says why, and F9 S saves the label once the disk takes it.
TEST(ListTerminal, ASaveTheDiskRefusesKeepsTheLabel) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  if (!StraceInjects()) GTEST_SKIP() << "no strace that may trace here";
  const struct {
    const char* fault;
    const char* says;
    bool written;  // the record reached the file (only its sync failed)
  } cases[] = {
      {"pwrite64:error=ENOSPC:when=1", "Cannot save to WORK.LST: No space left on device", false},
      {"fdatasync:error=EIO:when=1", "Cannot save to WORK.LST: Input/output error", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    ScratchDir dir;
    WriteWorkLists(dir.path(), {"ALPHA"});
    KeptLabel morvek(dir, std::string("-e inject=") + c.fault);
    ASSERT_NO_FATAL_FAILURE(morvek.Start());
    ASSERT_NO_FATAL_FAILURE(TypeSave(morvek.tmux(), "bravo"));
    ASSERT_NO_FATAL_FAILURE(morvek.Said(c.says));
    ASSERT_NO_FATAL_FAILURE(TypeSave(morvek.tmux(), "bravo"));
    if (c.written) {
      ASSERT_TRUE(morvek.tmux().WaitFor("BRAVO Exists!."));
      morvek.tmux().Type("y");
    }
    morvek.SavedAs({"ALPHA", "BRAVO"});
  }
}

// The list gone from under the editor (a share that went away) and the
// disk refusing to make it anew: the box says why, nothing is left under
// either name, and F9 S makes the list once the disk takes it.
TEST(ListTerminal, AGoneListTheDiskCannotMakeAnewKeepsTheLabel) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  if (!StraceInjects()) GTEST_SKIP() << "no strace that may trace here";
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"ALPHA"});
  KeptLabel morvek(dir, "-e inject=pwrite64:error=EIO:when=1");
  ASSERT_NO_FATAL_FAILURE(morvek.Start());
  std::filesystem::remove(dir.path() / "WORK.LST");
  TmuxSession& tmux = morvek.tmux();
  // F9 says the list is gone, each time, before it asks.
  const auto save = [&] {
    tmux.Keys({"F9"});
    ASSERT_TRUE(tmux.WaitFor("WORK.LST is no longer there"));
    tmux.Keys({"Space"});
    ASSERT_TRUE(tmux.WaitFor("[S]ave Or [L]oad"));
    tmux.Type("s");
    ASSERT_TRUE(tmux.WaitFor("Name Of Label:"));
    tmux.Type("bravo");
    tmux.Keys({"Enter"});
  };
  ASSERT_NO_FATAL_FAILURE(save());
  ASSERT_TRUE(tmux.WaitFor("WORK.LST cannot be made anew: write WORK.LST: Input/output error"));
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries.push_back(e.path().filename());
  EXPECT_EQ(entries, std::vector<std::string>{"MORVEK.LST"});
  ASSERT_NO_FATAL_FAILURE(morvek.Said("cannot be made anew"));
  ASSERT_NO_FATAL_FAILURE(save());
  morvek.SavedAs({"BRAVO"});
}

// A read of the list failing inside a command (its share gone between the
// lock and the read): that command ends with the reason in a box, not the
// editor, and the next F9 S saves the label.
TEST(ListTerminal, AReadThatFailsEndsTheCommandNotTheEditor) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  if (!StraceInjects()) GTEST_SKIP() << "no strace that may trace here";
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"ALPHA"});
  // Of the reads of WORK.LST, the start makes two (its names, then the end
  // of the file); the third is F9's.
  KeptLabel morvek(dir, "-P WORK.LST -e trace=pread64 -e inject=pread64:error=EIO:when=3");
  ASSERT_NO_FATAL_FAILURE(morvek.Start());
  morvek.tmux().Keys({"F9"});
  ASSERT_NO_FATAL_FAILURE(morvek.Said("Not done: read WORK.LST: Input/output error"));
  ASSERT_NO_FATAL_FAILURE(TypeSave(morvek.tmux(), "bravo"));
  morvek.SavedAs({"ALPHA", "BRAVO"});
}

// F2 to a new list the disk cannot make: the command ends in a box, the
// old list stays the one in use, and F9 S saves the label into it.
TEST(ListTerminal, ANewListTheDiskRefusesAtF2KeepsTheOldOne) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  if (!StraceInjects()) GTEST_SKIP() << "no strace that may trace here";
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"ALPHA"});
  KeptLabel morvek(dir, "-e inject=pwrite64:error=ENOSPC:when=1");
  ASSERT_NO_FATAL_FAILURE(morvek.Start());
  TmuxSession& tmux = morvek.tmux();
  tmux.Keys({"F2"});
  ASSERT_TRUE(tmux.WaitFor("New Label List Name:"));
  tmux.Type("other");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Is This Correct ?"));
  tmux.Type("y");
  ASSERT_NO_FATAL_FAILURE(morvek.Said("Not done: write OTHER.LST: No space left on device"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "OTHER.LST"));
  ASSERT_NO_FATAL_FAILURE(TypeSave(tmux, "bravo"));
  morvek.SavedAs({"ALPHA", "BRAVO"});
}

}  // namespace
}  // namespace morv
