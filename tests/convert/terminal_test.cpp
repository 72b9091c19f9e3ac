// The built programs on a real terminal (tmux, 80x25): what their cursor
// sequences leave on the screen after they end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/common/scratch_dir.h"
#include "tests/convert/convert_fixture.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

// The screen rows once `until` shows, and the cursor at that time. The pane
// is kept open by a shell after the program: a dead pane's notice would
// scroll the program's last screen.
struct Ended {
  std::vector<std::string> rows;
  std::string cursor;
};
Ended ScreenAfter(const ScratchDir& dir, const std::string& command, const std::string& until) {
  TmuxSession tmux(command + "; sleep 60", {.dir = dir.path().string(), .env = {{"MORVEK_SOUND", "off"}}});
  EXPECT_TRUE(tmux.WaitFor(until, 10000));
  return {ProgramRun{0, tmux.Screen()}.lines(), tmux.Query("#{cursor_x},#{cursor_y}")};
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  }
  ScratchDir dir;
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
    std::vector<std::string> rows = ScreenAfter(dir, MORV_BIN_DIR "/morvstep " + c.arg, "v8.0 format.").rows;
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
  Ended ended = ScreenAfter(dir, MORV_BIN_DIR "/morvlift OLD", "in MORVEK v7.0");
  const std::vector<std::string>& rows = ended.rows;
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "MORVEK v6.x to v7.x List Conversion Program, Morvek Develop. 1990");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "OLD.LST Converted.");
  EXPECT_EQ(rows[3], "You can now use OLD.LST in MORVEK v7.0");
  EXPECT_EQ(ended.cursor, "0,4");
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
