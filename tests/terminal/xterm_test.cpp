// The terminal backend in a real xterm on a private X server (Xvfb), keys
// typed through the X server as a person types them (xdotool).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"

namespace morv {
namespace {

bool Installed(const char* program) {
  return system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

class RealXterm : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"Xvfb", "xterm", "xdotool"})
      if (!Installed(p)) GTEST_SKIP() << p << " is not installed";
    // Xvfb picks a free display itself and says which.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "Xvfb did not start";
    display_ = ":" + number;
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }

  // Runs `script` in an xterm of 80x25 with Debian's stock Alt handling
  // (Alt sets the eighth bit), in the scratch dir.
  void StartXterm(const std::string& script) {
    std::ofstream(dir_.path() / "run.sh") << script;
    std::string command = "cd '" + dir_.path().string() + "' && DISPLAY=" + display_ +
                          " xterm -geometry 80x25+0+0 -xrm '*metaSendsEscape: false' -xrm '*eightBitInput: true'"
                          " -e sh run.sh >/dev/null 2>&1 &";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  // Key names as xdotool knows them (alt+g, F10, q), typed into the xterm
  // once it shows. Without a window manager xdotool may report an error
  // after focusing; what counts is what the program reads.
  void Keys(const std::string& keys) {
    std::string command = "DISPLAY=" + display_ + " xdotool search --sync --onlyvisible --class xterm" +
                          " windowfocus key --delay 30 " + keys + " >/dev/null 2>&1";
    [[maybe_unused]] int status = system(command.c_str());
  }
  bool XtermShown() {
    return system(("DISPLAY=" + display_ + " xdotool search --onlyvisible --class xterm >/dev/null 2>&1").c_str()) == 0;
  }
  std::string Read(const char* name) { return FileText(dir_.path() / name); }

  ScratchDir dir_;
  pid_t xvfb_ = -1;
  std::string display_;
};

TEST_F(RealXterm, AltKeysArriveAsCommandsAndTheModeComesBackAtExit) {
  // The xterm's metaSendsEscape as the user had it, and as it must be after.
  struct Case {
    const char* before;
    const char* after;  // DECRQM answer: 1 set, 2 reset
  } cases[] = {{"l", "\x1b[?1036;2$y"}, {"h", "\x1b[?1036;1$y"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ASSERT_TRUE(WaitUntil([&] { return !XtermShown(); })) << "the last xterm is still there";
    std::filesystem::remove(dir_.path() / "term_probe.keys");
    std::filesystem::remove(dir_.path() / "term_probe.pid");
    std::filesystem::remove(dir_.path() / "answer");
    StartXterm("printf '\\033[?1036" + std::string(c.before) + "'; " TERM_PROBE
               "; stty raw -echo; printf '\\033[?1036$p'; dd bs=1 count=11 of=answer 2>/dev/null\n");
    ASSERT_TRUE(WaitUntil([&] { return !Read("term_probe.pid").empty(); }));
    Keys("alt+g alt+s alt+d F10");
    // Alt-G 162, Alt-S 159, Alt-D 160: never a typed letter such as ç.
    EXPECT_TRUE(WaitUntil([&] { return Read("term_probe.keys") == "keys: 162 159 160 196\n"; }))
        << Read("term_probe.keys");
    Keys("q");
    EXPECT_TRUE(WaitUntil([&] { return Read("answer").size() == 11; }));
    EXPECT_EQ(Read("answer"), c.after);
  }
}

}  // namespace
}  // namespace morv
