// The built programs and the terminal they run on: terminal types they
// cannot use, names that would be control sequences, stops by signal, and
// an output that cannot be written.
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>

#include "common/list/list_file.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/terminal/pty_session.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete on return. An existing file is emptied first, and a failure to open or write is not
// reported.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A list of `labels` labels and no free slot, in format version 8.
std::string ListBytes(int labels) {
  std::string list;
  // Runs `labels` + 1 times, as record 0 comes before the labels and stays without a name:
  // ListBytes(2) gives three records, the last two named LABEL 1 and LABEL 2.
  for (int k = 0; k <= labels; ++k) {
    LabelRecord r = BlankRecord();
    if (k > 0) r.SetName("LABEL " + std::to_string(k));
    list.append(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  }
  // Set after the loop because it overwrites a byte already in the list.
  list[kFormatVersionOffset] = static_cast<char>(kFormatVersion);
  return list;
}

// A MORVEK_PRINTER that names no target ends morvek at once, before the
// screen is taken or a file made, saying what it is and what it may have meant.
TEST(PrinterTarget, MorvekRefusesAWrongOneAtStart) {
  const std::pair<std::string, std::string> cases[] = {
      {"bogus:x", "morvek: MORVEK_PRINTER: bogus:x: unknown prefix bogus: (a target is DEVICE, file:PATH, "
                  "cups:QUEUE, pdf:PATH or print:QUEUE)"},
      {"labels.pdf", "morvek: MORVEK_PRINTER: labels.pdf is not a printer device (nothing is there): did you mean "
                     "file:labels.pdf or pdf:labels.pdf?"},
      {"pdf:", "morvek: MORVEK_PRINTER: pdf: names no file (pdf:PATH)"},
  };
  for (const auto& [target, says] : cases) {
    SCOPED_TRACE(target);
    ScratchDir dir;
    // `exec` puts morvek in the shell's place, so the status that comes back is its own.
    PtySession pty("exec " MORV_BIN_DIR "/morvek", {.dir = dir.path(), .env = {{"MORVEK_PRINTER", target}}});
    const int status = pty.WaitExit();
    // Catches a timeout too: the -1 that WaitExit then gives does not count as a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // The session records raw bytes, not screen rows, so a message longer than 80 columns is still
    // found in one piece.
    EXPECT_NE(pty.Output().find(says), std::string::npos) << pty.Output();
    // The end mark that WaitExit writes begins with an ESC as well, but it is out of the output by
    // the time WaitExit returns a status.
    EXPECT_EQ(pty.Output().find('\x1b'), std::string::npos) << pty.Output();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
  }
}

TEST(TerminalType, RefusedWithWhatToDoAndNothingWritten) {
  struct Case {
    std::string term, says;
  } cases[] = {
      {"", "the terminal type is not set"},
      {"no-such-terminal", "the terminal type \"no-such-terminal\" is not known"},
      {"dumb", "the terminal type \"dumb\" cannot place the cursor"},
      // A type from the environment is shown as glyphs, never as a sequence.
      {"\x1b]2;X\x07", "the terminal type \"←]2;X•\" is not known"},
  };
  for (const char* program : {"morvek", "morvtidy"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " TERM=" + c.term);
      ScratchDir dir;
      const std::string list = ListBytes(2);
      WriteFile(dir.path() / "MORVEK.LST", list);
      // An empty value unsets the variable, so the first case runs with no TERM at all.
      PtySession pty(std::string("exec " MORV_BIN_DIR "/") + program, {.dir = dir.path(), .env = {{"TERM", c.term}}});
      int status = pty.WaitExit();
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 1);
      std::string out = pty.Output();
      EXPECT_NE(out.find(std::string(program) + ": " + c.says), std::string::npos) << out;
      EXPECT_NE(out.find("for example TERM=xterm-256color"), std::string::npos) << out;
      EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
      EXPECT_EQ(FileText(dir.path() / "MORVEK.LST"), list);
      // Just the list put there above: no temporary file or backup beside it.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
  }
}

// A file called ESC ] 2 ; PWNED BEL .LST, which *.LST can expand to, would
// retitle the terminal if its name reached it as it is.
const std::string kTitleName = "\x1b]2;PWNED\x07";
// The shell's printf turns the octal escapes into the same bytes as kTitleName. The double quotes
// keep the result one argument.
constexpr char kTitleArg[] = "\"$(printf '\\033]2;PWNED\\007')\"";
constexpr char kTitleShown[] = "←]2;PWNED•";

TEST(HostileName, NeverReachesTheTerminalAsASequence) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    // An empty `shows` leaves out the check of the screen's text; the pane's title is still
    // checked.
    std::string command, shows;
  } cases[] = {
      {"morvstep, a list in the current format",
       [](const auto& dir) { WriteFile(dir / (kTitleName + ".LST"), ListBytes(1)); }, MORV_BIN_DIR "/morvstep *.LST",
       std::string(kTitleShown) + ".LST already in v8.x format."},
      {"morvstep, a directory",
       [](const auto& dir) { std::filesystem::create_directory(dir / (kTitleName + ".LST")); },
       MORV_BIN_DIR "/morvstep *.LST", std::string(kTitleShown) + ".LST is not a file (a directory)"},
      {"morvlift, not a list", [](const auto& dir) { WriteFile(dir / (kTitleName + ".LST"), "x"); }, MORV_BIN_DIR "/morvlift " + std::string(kTitleArg),
       std::string(kTitleShown) + ".LST is not a MORVEK list file."},
      {"morvtidy, sort only", [](const auto& dir) { WriteFile(dir / (kTitleName + ".LST"), ListBytes(2)); },
       MORV_BIN_DIR "/morvtidy *.LST", ""},
      // Refused, as F2 refuses a name with "]" or ";".
      {"morvek, a list of that name", [](const auto&) {}, MORV_BIN_DIR "/morvek " + std::string(kTitleArg),
       "←]2;PWNE is not a list name"},
      {"morvview, its status line", [](const auto& dir) { WriteFile(dir / (kTitleName + ".PRN"), "HELLO\r\n"); },
       MORV_BIN_DIR "/morvview *.PRN", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    c.make(dir.path());
    // `read x` holds the pane at DONE until Enter is sent, so the title is looked at before
    // CONTROL replaces it. The sleep keeps the pane alive while the new title is queried.
    TmuxSession t(c.command + "; echo DONE; read x; printf '\\033]2;CONTROL\\007'; sleep 30",
                  {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
    // morvview and morvtidy wait for a key, so each must be answered here or DONE would not come.
    if (std::string(c.command).find("morvview") != std::string::npos) {
      ASSERT_TRUE(t.WaitFor(std::string(kTitleShown) + ".PRN  label 1 of 1"));
      t.Keys({"Escape"});
    }
    if (std::string(c.command).find("morvtidy") != std::string::npos) {
      ASSERT_TRUE(t.WaitFor("ONLY to a Sort"));
      t.Type("y");
    }
    ASSERT_TRUE(t.WaitFor("DONE"));
    if (!c.shows.empty()) {
      EXPECT_TRUE(t.WaitFor(c.shows));
    }
    // Looks for PWN, not PWNED, since a name may be cut short: morvek's message shows only eight
    // characters, ending in PWNE.
    EXPECT_EQ(t.Query("#{pane_title}").find("PWN"), std::string::npos) << t.Query("#{pane_title}");
    // The pane's title does follow a sequence that reaches it.
    t.Keys({"Enter"});
    EXPECT_TRUE(WaitUntil([&] { return t.Query("#{pane_title}") == "CONTROL"; }));
  }
}

TEST(StopBySignal, MorvekAndMorvtidyGiveTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* program;
    int sig;
    const char* ready;
  } cases[] = {
      {"morvek", SIGSEGV, "Press F8 For Help"},
      {"morvek", SIGQUIT, "Press F8 For Help"},
      {"morvtidy", SIGABRT, "ONLY to a Sort"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + strsignal(c.sig));
    ScratchDir dir;
    WriteFile(dir.path() / "MORVEK.LST", ListBytes(2));
    // The inner sh writes its own pid and then becomes the program, which keeps that pid. The
    // single quotes matter: without them the outer shell would put its own pid in for $$. The
    // outer shell outlives the program to print its status, then gives way to a fresh sh to type
    // into.
    TmuxSession t("sh -c 'echo $$ > prog.pid; exec " MORV_BIN_DIR "/" + std::string(c.program) +
                      "'; echo AFTER=$?; exec sh",
                  {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
    // The pid file is written before the program starts, so once this text shows it can be read.
    ASSERT_TRUE(t.WaitFor(c.ready));
    // The leading 0 makes an empty file read as 0, where stoi would throw; a pid such as 1234 is
    // unchanged by it.
    int pid = std::stoi("0" + FileText(dir.path() / "prog.pid"));
    // Must stop here on 0, as kill with pid 0 signals the test's own process group.
    ASSERT_GT(pid, 0);
    kill(pid, c.sig);
    // A shell reports a death by signal as 128 plus its number: 139 for SIGSEGV, 131 for SIGQUIT,
    // 134 for SIGABRT.
    ASSERT_TRUE(t.WaitFor("AFTER=" + std::to_string(128 + c.sig)));
    // The alternate screen has been left, and below, the cursor is visible again.
    EXPECT_EQ(t.Query("#{alternate_on}"), "0");
    EXPECT_EQ(t.Query("#{cursor_flag}"), "1");
    t.Type("echo $((6*7))\n");
    // The typed line must be echoed with its answer right beneath. 42 is not among the keys sent,
    // so it shows that the shell read the line and ran it.
    EXPECT_TRUE(t.WaitFor("echo $((6*7))\n42"));
    EXPECT_EQ(FileText(dir.path() / "MORVEK.LST"), ListBytes(2));
  }
}

}  // namespace
}  // namespace morv
