// What morvek writes to its terminal, byte for byte, and when: a pseudo-
// terminal records it while the program runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"
#include "tests/terminal/pty_session.h"

namespace morv {
namespace {

constexpr char kIns[] = "\x1b[2~";
constexpr char kF5[] = "\x1b[15~";
constexpr char kF9[] = "\x1b[20~";
constexpr char kF10[] = "\x1b[21~";
constexpr char kRight[] = "\x1b[C";

// The state letter of a process (R running, S sleeping, T stopped ...).
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t end = line.rfind(')');
  return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

class ScreenOutput : public ::testing::Test {
 protected:
  // morvek started and settled (its title flash over); the recorded bytes
  // from here on start at `settled`.
  using Environment = std::vector<std::pair<std::string, std::string>>;
  void Start(const std::string& term = "xterm-256color", const std::string& comspec = "/bin/sh",
             const Environment& locale = {}) {
    SetStatus('\x90');
    const bool first_start = !std::filesystem::exists(dir.path() / "MORVEK.LST");
    Environment env = {{"TERM", term},
                       {"COMSPEC", comspec},
                       {"MORVEK_SOUND", "off"},
                       {"MORVEK_PRINTER", "file:" + (dir.path() / "OUT.PRN").string()},
                       {"MORVEK_PRINTER_STATUS", (dir.path() / "STATUS").string()}};
    env.insert(env.end(), locale.begin(), locale.end());
    pty = std::make_unique<PtySession>("exec " MORV_BIN_DIR "/morvek", PtyOptions{.dir = dir.path(), .env = env});
    if (first_start) {  // a new MORVEK.LST asks for the setup screen: Enter keeps it all
      ASSERT_NE(pty->WaitFor("Change Anything ?"), std::string::npos) << pty->Output();
      pty->Send("\r");
    }
    ASSERT_NE(pty->WaitFor("Press F8 For Help"), std::string::npos) << pty->Output();
    ASSERT_TRUE(pty->WaitQuiet()) << pty->Output();
    settled = pty->OutputSize();
  }
  void Quit() {
    pty->Send(kF10);
    pty->Send("Y");
    EXPECT_EQ(pty->WaitExit(), 0);
  }
  void SetStatus(char status) { std::ofstream(dir.path() / "STATUS", std::ios::binary) << status; }
  // The recorded bytes from `from` to the first `until` after it (all when
  // it never came).
  std::string Between(std::size_t from, const std::string& until) {
    std::size_t end = pty->WaitFor(until, from);
    return pty->Output().substr(from, end == std::string::npos ? std::string::npos : end - from);
  }

  ScratchDir dir;
  std::unique_ptr<PtySession> pty;
  std::size_t settled = 0;
};

TEST_F(ScreenOutput, WaitingTextShowsWhileThePrinterIsBusy) {
  Start();
  pty->Send("HELLO");
  SetStatus('\x10');  // busy, and no message for it
  pty->Send(kF5);
  ASSERT_NE(pty->WaitFor("Choose:", settled), std::string::npos);
  std::size_t chosen = pty->OutputSize();
  pty->Send(std::string(kRight) + kRight + "\r");  // Exit -> Auto -> Single
  EXPECT_NE(pty->WaitFor("Printing Labels ... Please Wait", chosen), std::string::npos);
  EXPECT_EQ(FileText(dir.path() / "OUT.PRN"), "");
  SetStatus('\x90');
  EXPECT_TRUE(WaitUntil([&] { return FileText(dir.path() / "OUT.PRN").find("HELLO\r\n") != std::string::npos; }))
      << FileText(dir.path() / "OUT.PRN");
  Quit();
}

TEST_F(ScreenOutput, CursorShapeGoesOutRightAfterIns) {
  struct Case {
    const char* term;
    std::string insert, overwrite;
  } cases[] = {
      {"xterm-256color", "\x1b[1 q", "\x1b[3 q"},             // block, underline
      {"linux", "\x1b[?25h\x1b[?8c", "\x1b[?25h\x1b[?0c"},  // no shape sequence: the console's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    Start(c.term);
    pty->Send(kIns);
    std::size_t at = pty->WaitFor(c.insert, settled, 2000);
    ASSERT_NE(at, std::string::npos) << pty->Output().substr(settled);
    ASSERT_TRUE(pty->WaitQuiet(100)) << pty->Output();
    std::size_t second = pty->OutputSize();
    pty->Send(kIns);
    EXPECT_NE(pty->WaitFor(c.overwrite, second, 2000), std::string::npos) << pty->Output().substr(second);
    Quit();
  }
}

TEST_F(ScreenOutput, AltKeysAsEscPrefixWhileRunningAndTheTerminalsOwnCursorAfter) {
  Start();
  const std::string start = pty->Output().substr(0, settled);
  EXPECT_NE(start.find("\x1b[?1036s\x1b[?1036h"), std::string::npos);  // metaSendsEscape saved, then set
  EXPECT_EQ(start.find("\x1b[?1034h"), std::string::npos);             // never 8-bit meta
  Quit();
  const std::string end = pty->Output().substr(settled);
  std::size_t leave = end.rfind("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos);
  EXPECT_NE(end.find("\x1b[?1036r"), std::string::npos);
  EXPECT_NE(end.find("\x1b[0 q"), std::string::npos);  // the shape the terminal is set up with
  EXPECT_EQ(pty->Output().find("\x1b[?1034h"), std::string::npos);
}

TEST_F(ScreenOutput, TitleFlashIsSmallAndATypedAheadKeyEndsIt) {
  Start();
  // F9 flashes the title, then asks; a flash alone sends at most 12 KB.
  pty->Send(kF9);
  std::string flashed = Between(settled, "[S]ave Or [L]oad");
  EXPECT_LT(flashed.size(), 12u * 1024) << flashed.size();
  EXPECT_GT(flashed.size(), 2u * 1024) << "no flash";
  pty->Send("\x1b");
  ASSERT_TRUE(pty->WaitQuiet()) << pty->Output();
  // With the answer typed ahead, the flash ends before its first frame.
  std::size_t from = pty->OutputSize();
  pty->Send(std::string(kF9) + "s");
  std::string cut = Between(from, "Name Of Label:");
  EXPECT_LT(cut.size(), flashed.size() / 4) << cut.size();
  pty->Send("\r");  // no name: nothing saved
  ASSERT_TRUE(pty->WaitQuiet()) << pty->Output();
  Quit();
}

TEST_F(ScreenOutput, AfterAStopTheWholeScreenComesBack) {
  Start();
  // SIGSTOP cannot be caught: only the continue is seen. SIGTSTP without job
  // control (a session of its own, as here): the terminal is given back, and
  // since no shell could continue the program, it goes on at once.
  for (bool own_stop : {false, true}) {
    SCOPED_TRACE(own_stop ? "SIGTSTP" : "SIGSTOP, SIGCONT");
    std::size_t from = pty->OutputSize();
    if (own_stop) {
      kill(pty->pid(), SIGTSTP);
    } else {
      kill(pty->pid(), SIGSTOP);
      ASSERT_TRUE(WaitUntil([&] { return ProcessState(pty->pid()) == 'T'; })) << "never stopped";
      kill(pty->pid(), SIGCONT);
    }
    std::size_t title = pty->WaitFor("MORVEK v8.4", from);
    ASSERT_NE(title, std::string::npos) << pty->Output().substr(from);
    const std::string before = pty->Output().substr(from, title - from);
    EXPECT_NE(before.find("\x1b[2J"), std::string::npos) << before;  // all drawn again
    EXPECT_EQ(before.find("\x1b[?1049l") != std::string::npos, own_stop) << before;
    EXPECT_EQ(before.find("\x1b[?1049h") != std::string::npos, own_stop) << before;
    ASSERT_TRUE(pty->WaitQuiet()) << pty->Output();
  }
  Quit();
}

TEST_F(ScreenOutput, AfterTheShellTheEditorComesBackWithoutTheScreenBefore) {
  const std::filesystem::path shell = dir.path() / "shell";
  std::ofstream(shell) << "#!/bin/sh\necho LEFT THE SHELL\n";
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  Start("xterm-256color", shell.string());
  pty->Send("Hello");
  pty->Send("\x1b" "d");  // Alt-D
  std::size_t left = pty->WaitFor("LEFT THE SHELL", settled);
  ASSERT_NE(left, std::string::npos) << pty->Output().substr(settled);
  ASSERT_NE(pty->WaitFor("Press F8 For Help", left), std::string::npos);
  ASSERT_TRUE(pty->WaitQuiet()) << pty->Output();
  // One drawing of the editor: not first the screen of "Executing ..." the
  // shell was started from. The palette the shell had back is ours again.
  const std::string back = pty->Output().substr(left);
  EXPECT_EQ(back.find("Executing"), std::string::npos) << back;
  EXPECT_NE(back.find("Hello"), std::string::npos);
  EXPECT_NE(back.find("\x1b]4;3;rgb:AA/55/00"), std::string::npos);  // brown, exactly
  Quit();
}

// Row 8 of the editor, "├──────────┬───": a junction, ten lines (curses may
// send the last nine as a repeat), a junction; in the line-drawing set
// "tqqqqqqqqqqw".
const std::regex kLineDrawnRow("tq(q{9}|\x1b\\[9b)w");
const std::regex kUtf8Row("├─((─){9}|\x1b\\[9b)┬");

TEST_F(ScreenOutput, WithoutUtf8TheFramesAreLineDrawnAndNoByteIsAboveAscii) {
  struct Case {
    const char* what;
    Environment locale;
    std::string term, line_drawing_on;
  };
  const Case cases[] = {
      {"LANG=C", {{"LANG", "C"}}, "xterm-256color", "\x1b(0"},
      {"LANG=POSIX", {{"LANG", "POSIX"}}, "xterm", "\x1b(0"},
      {"LC_ALL=C over a UTF-8 LANG", {{"LC_ALL", "C"}}, "xterm-256color", "\x1b(0"},
      {"the Linux console", {{"LANG", "C"}}, "linux", "\x0e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.term, "/bin/sh", c.locale);
    Quit();
    const std::string out = pty->Output();
    std::size_t high = 0;
    for (unsigned char b : out) high += b >= 0x80;
    EXPECT_EQ(high, 0u);
    EXPECT_NE(out.find(c.line_drawing_on), std::string::npos);
    EXPECT_TRUE(std::regex_search(out, kLineDrawnRow)) << out.substr(0, 2000);
  }
}

TEST_F(ScreenOutput, Utf8AsBefore) {
  Start();
  Quit();
  const std::string out = pty->Output();
  EXPECT_TRUE(std::regex_search(out, kUtf8Row));
  EXPECT_EQ(out.find("\x1b(0"), std::string::npos) << "no line-drawing set";
}

TEST_F(ScreenOutput, ALatin1LocaleTypesAndShowsItsOwnCharacters) {
  const std::filesystem::path locales = dir.path() / "locales";
  std::filesystem::create_directories(locales);
  if (system(("localedef -i en_US -f ISO-8859-1 '" + (locales / "en_US.ISO-8859-1").string() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no locale sources to make a Latin-1 locale from (locales)";
  Start("xterm-256color", "/bin/sh", {{"LANG", "en_US.ISO-8859-1"}, {"LOCPATH", locales.string()}});
  // "Grüße" and the euro set's "¤" (not in code page 437: refused), typed
  // as a Latin-1 terminal sends them.
  pty->Send("Gr\xfc\xdf\xa4" "e");
  ASSERT_NE(pty->WaitFor("\xfc", settled), std::string::npos) << pty->Output().substr(settled);
  ASSERT_NE(pty->WaitFor("\xdf", settled), std::string::npos) << pty->Output().substr(settled);
  ASSERT_TRUE(pty->WaitQuiet()) << pty->Output();
  EXPECT_EQ(pty->Output().find('\xa4', settled), std::string::npos);
  pty->Send(std::string(kF9) + "s");
  ASSERT_NE(pty->WaitFor("Name Of Label:", settled), std::string::npos);
  pty->Send("GRUSS\r");
  ASSERT_TRUE(pty->WaitQuiet()) << pty->Output();
  Quit();
  const std::string out = pty->Output();
  EXPECT_TRUE(std::regex_search(out, kLineDrawnRow));
  EXPECT_EQ(out.find("\xe2"), std::string::npos) << "no UTF-8";
  // The label holds code page 437: ü 81h, ß E1h.
  const std::string list = FileText(dir.path() / "MORVEK.LST");
  EXPECT_NE(list.find("Gr\x81\xe1" "e  "), std::string::npos);
}

TEST_F(ScreenOutput, DarkGreyShowsOnEightColoursWhereBoldMayNotBrighten) {
  // The first start's setup screen stands on a shade of dark grey on black:
  // light grey there, dim where the entry has dim (xterm), else one shade
  // lighter (mlterm, which has no dim and does not brighten bold).
  struct Case {
    std::string term;
    bool dim;
  };
  for (const Case& c : {Case{"xterm", true}, Case{"mlterm", false}}) {
    SCOPED_TRACE(c.term);
    std::filesystem::remove(dir.path() / "MORVEK.LST");
    Start(c.term);
    Quit();
    const std::string out = pty->Output();
    EXPECT_EQ(out.find("\u2593") != std::string::npos, c.dim) << "\u2593";
    EXPECT_EQ(out.find("\u2592") != std::string::npos, !c.dim) << "\u2592";
    EXPECT_EQ(std::regex_search(out, std::regex("\x1b\\[[0-9;]*\\b2m")), c.dim);
  }
}

TEST(TerminalHandOver, AKeyTypedBeforeAStopNeverReachesTheShell) {
  ScratchDir dir;
  std::ofstream(dir.path() / "STATUS", std::ios::binary) << '\x90';
  PtySession pty("PS1='jobs$ ' exec bash --norc --noprofile -i",
                 {.dir = dir.path(),
                  .env = {{"TERM", "xterm-256color"},
                          {"MORVEK_SOUND", "off"},
                          {"MORVEK_PRINTER", "file:" + (dir.path() / "OUT.PRN").string()},
                          {"MORVEK_PRINTER_STATUS", (dir.path() / "STATUS").string()}}});
  ASSERT_NE(pty.WaitFor("jobs$"), std::string::npos);
  pty.Send(MORV_BIN_DIR "/morvek\r");
  ASSERT_NE(pty.WaitFor("Change Anything ?"), std::string::npos) << pty.Output();
  pty.Send("\r");
  ASSERT_NE(pty.WaitFor("Press F8 For Help"), std::string::npos);
  pty.Send("HELLO");
  std::ofstream(dir.path() / "STATUS", std::ios::binary) << '\x10';  // busy, without a message
  pty.Send(kF5);
  ASSERT_NE(pty.WaitFor("Choose:"), std::string::npos);
  pty.Send(std::string(kRight) + kRight + "\r");  // Single
  ASSERT_NE(pty.WaitFor("Printing Labels ... Please Wait"), std::string::npos);
  // Esc waits unread while the printer is busy; then the stop.
  pty.Send("\x1b");
  ASSERT_TRUE(pty.WaitUnread(1)) << pty.Output();
  const std::size_t before = pty.OutputSize();
  pty.Send("\x1a");
  ASSERT_NE(pty.WaitFor("Stopped", before), std::string::npos) << pty.Output().substr(before);
  ASSERT_NE(pty.WaitFor("jobs$", before), std::string::npos);
  // With the Esc, readline would take "e" as Meta-e.
  pty.Send("echo ok$((40+2))\r");
  EXPECT_NE(pty.WaitFor("ok42", before), std::string::npos) << pty.Output().substr(before);
  EXPECT_EQ(pty.Output().find("command not found", before), std::string::npos);
  const std::size_t asked = pty.OutputSize();
  pty.Send("kill -9 %1\r");
  EXPECT_NE(pty.WaitFor("jobs$", asked), std::string::npos);
}

}  // namespace
}  // namespace morv
