// morvview in a real terminal (tmux), and its keys.
#include <gtest/gtest.h>

#include <fstream>

#include "common/toolkit/keyboard.h"
#include "preview/terminal_view.h"
#include "tests/common/scratch_dir.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

TEST(MorvviewKeys, StepThroughTheLabels) {
  struct Case {
    int key;
    std::size_t from, to;
  };
  const Case cases[] = {{kRight, 0, 1}, {kPgDn, 1, 2}, {' ', 2, 2},  {kLeft, 2, 1}, {kUp, 0, 0},
                        {kEnd, 0, 2},   {kHome, 2, 0}, {kEsc, 1, 3}, {'q', 0, 3},  {'x', 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(StepLabel(c.key, c.from, 3), c.to) << c.key << " from " << c.from;
}

TEST(MorvviewTerminal, ShowsEachLabelAndLeavesTheTerminalAsItWas) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  std::ofstream(dir.path() / "LPT1.PRN", std::ios::binary)
      << "\x1B@HELLO\r\n\r\n\x1B\x02\n\nWORLD\r\n\x0E" "BIG\x12\r\n\x1B\x02\n\x07";
  // The shell stays after morvview so the terminal it leaves can be read.
  TmuxSession tmux(MORV_BIN_DIR "/morvview LPT1.PRN; echo \"exit code $?\"; sleep 30", {.dir = dir.path().string()});
  ASSERT_TRUE(tmux.WaitFor("label 1 of 2"));
  EXPECT_TRUE(tmux.WaitFor("1 unknown code skipped"));
  // The dots as Braille symbols (U+2801 to U+28FF begin with E2 A0 to E2 A3).
  EXPECT_NE(tmux.Screen().find("\xE2\xA3\xBF"), std::string::npos) << tmux.Screen();
  tmux.Keys({"Right"});
  EXPECT_TRUE(tmux.WaitFor("label 2 of 2"));
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("exit code 0"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
}

}  // namespace
}  // namespace morv
