// The built programs on a real terminal (tmux, 80x25): what their cursor
// sequences leave on the screen after they end.
#include <gtest/gtest.h>
#include <unistd.h>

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
  WriteBytes("MORVEK.LST", V7List(kV7ListRecords));
  std::vector<std::string> rows = ScreenAfter(MORV_BIN_DIR "/morvstep", "v8.0 format.");
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "MORVSTEP, Convert MORVEK v7.x lists to MORVEK v8.x lists");
  EXPECT_EQ(rows[1], "");
  const std::string wait = "Converting MORVEK.LST to MORVEK v8.0 data format. Please Wait...";
  // The line runs past column 80 into the next row.
  EXPECT_EQ(rows[2] + rows[3], std::string(wait.size(), ' ') + "Done. MORVEK.LST in Morvek v8.0 format.");
}

TEST_F(TerminalTest, StepWaitTextFillingTheRowStaysAboveDone) {
  // 80 characters: the cursor has passed the row's end, so the row deleted
  // is the next one, not the one holding the text.
  WriteBytes("ABCDEFGHIJKLMNOPQRSTUV.LST", V7List(kV7ListRecords));
  std::vector<std::string> rows = ScreenAfter(MORV_BIN_DIR "/morvstep abcdefghijklmnopqrstuv", "v8.0 format.");
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[2], "Converting ABCDEFGHIJKLMNOPQRSTUV.LST to MORVEK v8.0 data format. Please Wait...");
  EXPECT_EQ(rows[3], "Done. ABCDEFGHIJKLMNOPQRSTUV.LST in Morvek v8.0 format.");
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

}  // namespace
}  // namespace morv
