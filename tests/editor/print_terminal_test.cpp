// morvek under tmux printing to a file, with the status taken from a file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

class PrintTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
    SetStatus('\x90');
    tmux = std::make_unique<TmuxSession>(
        MORV_BIN_DIR "/morvek",
        TmuxOptions{.dir = dir.path(),
                             .env = {{"MORVEK_SOUND", "off"},
                                     {"MORVEK_PRINTER", "file:" + (dir.path() / "OUT.PRN").string()},
                                     {"MORVEK_PRINTER_STATUS", (dir.path() / "STATUS").string()}}});
    ASSERT_TRUE(tmux->WaitFor("Press F8 For Help"));
  }
  void TearDown() override {
    if (!tmux) return;
    tmux->Keys({"F10"});
    tmux->Type("Y");
    EXPECT_EQ(tmux->WaitExit(), 0);
  }

  void SetStatus(char status) { std::ofstream(dir.path() / "STATUS", std::ios::binary) << status; }
  std::string Printed() {
    return FileText(dir.path() / "OUT.PRN");
  }
  // Waits up to 5 s for the printed bytes to reach `want`'s length.
  std::string PrintedWhenDone(std::size_t size) {
    for (int i = 0; i < 250 && Printed().size() < size; ++i) usleep(20'000);
    return Printed();
  }
  void PrintSingle() {
    tmux->Keys({"F5"});
    ASSERT_TRUE(tmux->WaitFor("Choose:"));
    tmux->Keys({"Right", "Right", "Enter"});  // Exit -> Auto -> Single
  }

  // The initialise command (a file has no initialise line), HELLO on line 1,
  // the rest empty, the default five line feeds after it.
  const std::string kHello = "\x1B@HELLO\r\n\r\n\r\n\r\n\r\n\x1B\x02\n\n\n\n\n";

  ScratchDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(PrintTerminalTest, F5SinglePrintsTheExactBytes) {
  tmux->Type("HELLO");
  PrintSingle();
  EXPECT_EQ(PrintedWhenDone(kHello.size()), kHello);
  EXPECT_TRUE(tmux->WaitFor("Choose:", 5000, false));
}

TEST_F(PrintTerminalTest, PaperOutShowsTheMessageUntilMended) {
  tmux->Type("HELLO");
  SetStatus('\x30');
  PrintSingle();
  ASSERT_TRUE(tmux->WaitFor("NO PAPER DETECTED - Please Correct"));
  EXPECT_TRUE(tmux->WaitFor("[ Press Any Key to Continue ]"));
  EXPECT_EQ(Printed(), "");
  SetStatus('\x90');
  tmux->Type("x");
  EXPECT_EQ(PrintedWhenDone(kHello.size()), kHello);
  EXPECT_TRUE(tmux->WaitFor("NO PAPER", 5000, false));
}

}  // namespace
}  // namespace morv
