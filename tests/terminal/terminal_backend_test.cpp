// The terminal backend in a real terminal (tmux), through term_probe.
#include <signal.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/common/scratch_dir.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

class RealTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  // The probe started from a shell, between two markers, in the scratch dir;
  // `runner` goes before it on its command line.
  TmuxSession& StartProbe(const std::string& args = "", const std::string& term = "tmux-256color",
                          const std::string& runner = "") {
    tmux_ = std::make_unique<TmuxSession>(
        "clear; echo BEFORE; " + runner + " " + TERM_PROBE + " " + args + "; echo AFTER=$?; exec sh",
        TmuxOptions{.dir = dir_.path(), .term = term});
    EXPECT_TRUE(tmux_->WaitFor("TERM PROBE"));
    return *tmux_;
  }

  int ProbePid() {
    int pid = 0;
    std::ifstream(dir_.path() / "term_probe.pid") >> pid;
    return pid;
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(RealTerminal, ShowsEveryCodeAsItsGlyphInTheVgaColours) {
  TmuxSession& t = StartProbe();
  EXPECT_EQ(t.Line(3), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  EXPECT_EQ(t.Line(6), "`abcdefghijklmnopqrstuvwxyz{|}~⌂");
  EXPECT_EQ(t.Line(9), "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀");
  std::string greek = "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■";
  EXPECT_EQ(t.Line(10).substr(0, greek.size()), greek);
  // The PC's colour order on the terminal's (red first): blue 1 is the
  // terminal's 4, red 4 its 1, brown 6 its 3, bright ones its 8-15.
  std::string colours = t.Screen(true);
  for (const char* background : {"\x1b[44mX\x1b[42mX\x1b[46mX\x1b[41mX\x1b[45mX\x1b[43mX\x1b[47mX",
                                 "\x1b[100mX\x1b[104mX\x1b[102mX\x1b[106mX\x1b[101mX\x1b[105mX\x1b[103mX\x1b[107mX"})
    EXPECT_NE(colours.find(background), std::string::npos) << background;
  EXPECT_NE(colours.find("\x1b[30mX\x1b[34mX\x1b[32mX\x1b[36mX\x1b[31mX\x1b[35mX\x1b[33mX\x1b[37mX"),
            std::string::npos);
  EXPECT_NE(colours.find("\x1b[5m\x1b[93m\x1b[44mBLINK"), std::string::npos) << colours;
}

TEST_F(RealTerminal, DecodesTheKeysTmuxSends) {
  TmuxSession& t = StartProbe();
  t.Keys({"F1", "Up", "M-s", "M-G", "BSpace", "Home", "End", "PPage", "NPage", "IC", "DC", "F10", "BTab",
          "Enter", "Tab", "C-g"});
  ASSERT_TRUE(t.WaitFor("keys: 187 200 159 162 8 199 207 201 209 210 211 196 143 13 9 7"));
  // A lone Esc counts once no byte follows; é is code page 437's 130, typed
  // (256 + 130, apart from the extended key 130); the euro sign is not in it
  // and comes as a typed character without a code (256).
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(" 7 27"));
  t.Type("é€x");
  EXPECT_TRUE(t.WaitFor(" 7 27 386 256 120"));
}

TEST_F(RealTerminal, GivesTheTerminalBackAsItWas) {
  TmuxSession& t = StartProbe();
  EXPECT_EQ(t.Query("#{alternate_on}"), "1");
  t.Type("q");
  ASSERT_TRUE(t.WaitFor("AFTER=0"));
  EXPECT_EQ(t.Query("#{alternate_on}"), "0");
  EXPECT_EQ(t.Line(1), "BEFORE");
  EXPECT_EQ(t.Line(2), "AFTER=0");
  // Echo and line editing are back.
  t.Type("echo $((6*7))\n");
  EXPECT_TRUE(t.WaitFor("echo $((6*7))\n42"));
}

TEST_F(RealTerminal, GivesTheTerminalBackWhenTheLastWriteOfCursesFails) {
  if (system("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "no strace, or no tracing allowed";
  // Only the writes to the terminal count (-P), the leak check cannot run traced.
  const std::string strace = "ASAN_OPTIONS=detect_leaks=0 strace -qq -P \"$(tty)\" -e trace=write -s 4096";
  TmuxSession& first = StartProbe("", "tmux-256color", strace + " -o writes.log");
  first.Type("q");
  ASSERT_TRUE(first.WaitFor("AFTER=0"));
  // The write in which curses leaves the alternate screen.
  std::ifstream log(dir_.path() / "writes.log");
  int index = 0, leave = 0;
  for (std::string line; !leave && std::getline(log, line);) {
    ++index;
    if (line.find("\\33[?1049l") != std::string::npos) leave = index;
  }
  ASSERT_GT(leave, 0);
  TmuxSession& t = StartProbe("", "tmux-256color",
                              strace + " -o /dev/null -e inject=write:error=EIO:when=" + std::to_string(leave));
  t.Type("q");
  ASSERT_TRUE(t.WaitFor("AFTER=0"));
  EXPECT_EQ(t.Query("#{alternate_on}"), "0");
  EXPECT_EQ(t.Query("#{cursor_flag}"), "1");
  EXPECT_EQ(t.Line(1), "BEFORE");
}

TEST_F(RealTerminal, LeavesTheExitScreenOnTheNormalScreen) {
  TmuxSession& t = StartProbe("keep");
  t.Type("q");
  ASSERT_TRUE(t.WaitFor("AFTER=0"));
  EXPECT_EQ(t.Query("#{alternate_on}"), "0");
  EXPECT_EQ(t.Line(1), "EXIT SCREEN");
  EXPECT_NE(t.Screen(true).find("\x1b[97m\x1b[44mEXIT SCREEN"), std::string::npos);
  // The shell writes on at the cursor the program left on column 5, row 3.
  EXPECT_EQ(t.Line(3), "    AFTER=0");
}

TEST_F(RealTerminal, HandsTheTerminalOverAndTakesItBack) {
  TmuxSession& t = StartProbe();
  t.Type("s");
  ASSERT_TRUE(t.WaitFor("SUSPENDED"));
  EXPECT_EQ(t.Query("#{alternate_on}"), "0");
  t.Type("typed");
  ASSERT_TRUE(t.WaitFor("SUSPENDED\ntyped"));  // echoed: the terminal is in its normal mode
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("TERM PROBE"));
  EXPECT_EQ(t.Query("#{alternate_on}"), "1");
  t.Keys({"F4"});
  EXPECT_TRUE(t.WaitFor("keys: 115 190"));
}

TEST_F(RealTerminal, RunTimeErrorRestoresTheTerminalFirst) {
  TmuxSession& t = StartProbe();
  t.Type("e");
  ASSERT_TRUE(t.WaitFor("AFTER=5"));
  EXPECT_EQ(t.Query("#{alternate_on}"), "0");
  EXPECT_EQ(t.Line(1), "BEFORE");
  EXPECT_EQ(t.Line(2), "Runtime error 5");
  EXPECT_EQ(t.Line(3), "Open PROBE.DAT: Input/output error");
}

TEST_F(RealTerminal, MonochromeTerminal) {
  TmuxSession& t = StartProbe("", "xterm-mono");
  EXPECT_EQ(t.Line(1), "TERM PROBE display 7");
  // Bright as bold, a background as reverse.
  EXPECT_NE(t.Screen(true).find("\x1b[1mX\x1b[7mX"), std::string::npos) << t.Screen(true);
}

TEST_F(RealTerminal, StopOrFaultBySignalRestoresTheTerminal) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(strsignal(sig));
    TmuxSession& t = StartProbe();
    t.Type("h");  // the cursor hidden when the signal comes
    ASSERT_TRUE(t.WaitFor("keys: 104"));
    ASSERT_EQ(t.Query("#{cursor_flag}"), "0");
    ASSERT_GT(ProbePid(), 0);
    kill(ProbePid(), sig);
    // The default action afterwards: the shell sees the death by that signal.
    ASSERT_TRUE(t.WaitFor("AFTER=" + std::to_string(128 + sig)));
    EXPECT_EQ(t.Query("#{alternate_on}"), "0");
    EXPECT_EQ(t.Query("#{cursor_flag}"), "1");
    // Echo and line editing are back.
    t.Type("echo $((6*7))\n");
    EXPECT_TRUE(t.WaitFor("echo $((6*7))\n42"));
    std::filesystem::remove(dir_.path() / "term_probe.pid");
  }
}

TEST_F(RealTerminal, AsksForALargerWindowThenRepaints) {
  TmuxSession& t = StartProbe();
  t.Keys({"F2"});
  ASSERT_TRUE(t.WaitFor("keys: 188"));
  t.Resize(60, 20);
  ASSERT_TRUE(t.WaitFor("Please enlarge the terminal to at least 80 x 25"));
  t.Resize(40, 24);
  ASSERT_TRUE(t.WaitFor("to at least 80 x 25"));
  t.Type("z");  // nobody sees what it would do: dropped
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor("TERM PROBE display 8"));
  EXPECT_EQ(t.Line(3), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  t.Keys({"F3"});
  EXPECT_TRUE(t.WaitFor("keys: 188 189"));
  EXPECT_EQ(t.Screen().find("enlarge"), std::string::npos);
}

TEST_F(RealTerminal, WaitsForKeysWithoutUsingTheProcessor) {
  StartProbe();
  int pid = ProbePid();
  ASSERT_GT(pid, 0);
  auto cpu_ticks = [pid] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    long utime = 0, stime = 0;
    for (int i = 3; i < 14; ++i) fields >> skip;
    fields >> utime >> stime;
    return utime + stime;
  };
  // Measured from when it waits for a key, its start-up done.
  ASSERT_TRUE(WaitUntil([pid] { return WaitsForInput(SleepingCall("/proc/" + std::to_string(pid))); }));
  long before = cpu_ticks();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // 1% of 2 s is 2 ticks of 10 ms; one more for rounding.
  EXPECT_LE(cpu_ticks() - before, 3);
}

}  // namespace
}  // namespace morv
