// The built programs on a real terminal (tmux, 80x25): what their cursor
// sequences leave on the screen after they end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/common/scratch_dir.h"
#include "tests/convert/convert_fixture.h"

namespace morv {
namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
  }
  void TearDown() override { Tmux("kill-server 2>/dev/null"); }

  std::string Tmux(const std::string& args) {
    return Shell("tmux -f /dev/null -L " + socket_ + " " + args);
  }
  // Runs the program in an 80x25 pane that stays open after it; gives the
  // screen rows once `until` shows on it.
  std::vector<std::string> ScreenAfter(const std::string& command, const std::string& until) {
    Tmux("new-session -d -x 80 -y 25 -c '" + dir.path().string() + "' '" + command + "; sleep 60'");
    std::string screen;
    for (int i = 0; i < 200 && screen.find(until) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      screen = Tmux("capture-pane -p");
    }
    return ProgramRun{0, screen}.lines();
  }

  ScratchDir dir;
  std::string socket_ = "morvconv-" + std::to_string(getpid());
};

TEST_F(TerminalTest, StepDoneStartsWhereTheWaitTextEnded) {
  struct Case {
    std::string file, arg;
  } cases[] = {
      // The wait text ends in column 64; "Done." runs past column 80.
      {"MORVEK.LST", ""},
      // The wait text fills the row: the cursor stands on the next row, and
      // that row is the one deleted.
      {"ABCDEFGHIJKLMNOPQRSTUV.LST", "abcdefghijklmnopqrstuv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(c.file, V7List(kV7ListRecords));
    std::vector<std::string> rows = ScreenAfter(MORV_BIN_DIR "/morvstep " + c.arg, "v8.0 format.");
    Tmux("kill-server 2>/dev/null");
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "MORVSTEP, Convert MORVEK v7.x lists to MORVEK v8.x lists");
    EXPECT_EQ(rows[1], "");
    const std::string wait = "Converting " + c.file + " to MORVEK v8.0 data format. Please Wait...";
    const std::string done = "Done. " + c.file + " in Morvek v8.0 format.";
    if (wait.size() == 80)
      EXPECT_EQ(rows[2] + rows[3], wait + done);
    else
      EXPECT_EQ(rows[2] + rows[3], std::string(wait.size(), ' ') + done);
  }
}

TEST_F(TerminalTest, LiftLeavesItsClosingLinesAndTheCursorOnRow5) {
  WriteBytes("OLD.LST", std::string(165000, ' '));
  std::vector<std::string> rows = ScreenAfter(MORV_BIN_DIR "/morvlift OLD", "in MORVEK v7.0");
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "MORVEK v6.x to v7.x List Conversion Program, Morvek Develop. 1990");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "OLD.LST Converted.");
  EXPECT_EQ(rows[3], "You can now use OLD.LST in MORVEK v7.0");
  EXPECT_EQ(Tmux("display -p '#{cursor_x},#{cursor_y}'"), "0,4\n");
}

TEST(ConsoleOutput, ThatCannotBeWrittenEndsInTheRunTimeError) {
  // The conversion itself is done (the text is all that is lost), or with
  // standard output closed not begun, so no file takes the text.
  struct Case {
    std::string program, list, redirect;
    int code;
    std::string says;
    bool converted;
  } cases[] = {
      {"morvstep", "MORVEK.LST", ">/dev/full", ENOSPC, "write standard output: No space left on device", true},
      {"morvlift OLD", "OLD.LST", ">/dev/full", ENOSPC, "write standard output: No space left on device", true},
      {"morvstep", "MORVEK.LST", ">&-", EBADF, "write standard output: Bad file descriptor", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.redirect);
    ScratchDir dir;
    const std::string old = c.list == "OLD.LST" ? std::string(165000, ' ') : V7List(kV7ListRecords);
    WriteBytes(c.list, old);
    int status = system(("MORVEK_SOUND=off " MORV_BIN_DIR "/" + c.program + " " + c.redirect + " 2>err.txt").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_EQ(FileText("err.txt"), c.says + "\n");
    EXPECT_EQ(FileText(c.list) != old, c.converted);
    EXPECT_FALSE(std::filesystem::exists("MORVEK.TMP"));
  }
}

}  // namespace
}  // namespace morv
