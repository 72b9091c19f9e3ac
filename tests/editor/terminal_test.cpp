// morvek itself in a real terminal: keys as a terminal sends them, the list
// it writes, and the terminal it leaves behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/list/list_file.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"
#include "tests/editor/list_session.h"
#include "tests/editor/morvek_tmux.h"
#include "tests/terminal/tmux_session.h"
#include "tests/terminal/xterm_session.h"

namespace morv {
namespace {

// A MORVEK.LST with these settings bytes 1 to 10, labels of these names and
// free slots up to 10 records.
void WriteDefaultList(const std::filesystem::path& dir, std::vector<uint8_t> settings,
                      const std::vector<std::string>& names) {
  std::vector<LabelRecord> records(11, BlankRecord());
  std::copy(settings.begin(), settings.end(), records[0].bytes.begin() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) records[i + 1].SetName(names[i]);
  std::ofstream out(dir / "MORVEK.LST", std::ios::binary);
  for (const LabelRecord& r : records) out.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
}

LabelRecord RecordOf(const std::vector<uint8_t>& bytes, int k) {
  LabelRecord r;
  std::copy_n(bytes.begin() + kRecordSize * k, kRecordSize, r.bytes.begin());
  return r;
}

// The tmux cursor position ("x,y", from 0) just after `text` on `row` (from
// 1), or "" when the row does not hold it.
std::string AfterText(TmuxSession& tmux, int row, const std::string& text) {
  const std::string line = tmux.Line(row);
  const std::size_t at = line.find(text);
  if (at == std::string::npos) return "";
  // Columns are characters: UTF-8 continuation bytes take none.
  const auto column = std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return std::to_string(column + static_cast<long>(text.size())) + "," + std::to_string(row - 1);
}

TEST(MorvekTerminal, TypeFormatSaveAndLeave) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  // The shell stays after morvek so the terminal it leaves can be read.
  TmuxSession tmux(MORV_BIN_DIR "/morvek; echo \"exit code $?\"; sleep 30",
                   {.dir = dir.path(),
                    .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
  ASSERT_TRUE(tmux.WaitFor("Change Anything ?"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  tmux.Type("Linie eins");
  tmux.Keys({"F1"});  // Condensed
  tmux.Keys({"F7"});  // centred
  ASSERT_TRUE(tmux.WaitFor("Condensed"));
  tmux.Keys({"Enter"});
  tmux.Type("zwei");
  ASSERT_TRUE(SaveLabel(tmux, "adresse"));
  ASSERT_TRUE(QuitMorvek(tmux));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
  // Erase on exit (a first start's setting): the thank-you text stays, and
  // the shell goes on at row 10.
  EXPECT_EQ(tmux.Line(1), "Thank You For Using Morvek v8.4");
  EXPECT_EQ(tmux.Line(6), "    The Morvek Developers");
  EXPECT_EQ(tmux.Line(10), "exit code 0");

  std::vector<uint8_t> bytes = FileBytes(dir.path() / "MORVEK.LST");
  ASSERT_EQ(bytes.size(), 894u * 1001);
  EXPECT_EQ(bytes[10], 0);  // the setup screen comes back only when asked for
  LabelRecord r = RecordOf(bytes, 1);
  LabelRecord want = BlankRecord();
  want.SetName("ADRESSE" + std::string(13, ' '));
  want.SetMode(1, kCondensed);
  want.SetJustification(1, 2);
  want.SetLine(1, std::string(23, ' ') + "Linie eins" + std::string(23, ' '));
  want.SetLine(2, "zwei" + std::string(52, ' '));
  want.SetGraphicFlag(2);
  EXPECT_EQ(r.bytes, want.bytes);
}

TEST(MorvekTerminal, HelpThenAShellWhereMorvtidyDeletesALabel) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteDefaultList(dir.path(), {5, 1, 0, 0, 0, 1, 1, 1, 8, 0}, {"FIRST", "SECOND"});
  std::ofstream(dir.path() / "shrc") << "PS1='inner$ '\n";
  // Programs lying in the list's folder, which "." on the path would find:
  // none of them runs.
  for (const char* name : {"COMMAND", "command"}) {
    std::ofstream(dir.path() / name) << "#!/bin/sh\ntouch RAN\n";
    std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_all);
  }
  const char* path = std::getenv("PATH");
  TmuxSession tmux("echo BEFORE; " MORV_BIN_DIR "/morvek; echo \"exit code $?\"; sleep 30",
                   {.dir = dir.path(),
                    .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}, {"COMSPEC", "/bin/sh"},
                            {"ENV", (dir.path() / "shrc").string()},
                            {"PATH", std::string(".:") + (path ? path : "/usr/bin:/bin")}}});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  tmux.Keys({"F8"});
  ASSERT_TRUE(tmux.WaitFor(" PRESS <ESC> TO RETURN TO MORVEK "));
  EXPECT_EQ(tmux.Line(5).find("F1......Toggle"), std::string("     │  ").size());
  tmux.Type("q");
  tmux.Keys({"Enter", "Escape"});
  ASSERT_TRUE(tmux.WaitFor(" PRESS <ESC>", 5000, false));
  tmux.Type("Hello");
  // The cursor stands after the echoed text once morvek has taken all five keys.
  std::string cursor;
  ASSERT_TRUE(WaitUntil([&] {
    cursor = tmux.Query("#{cursor_x},#{cursor_y}");
    return cursor == AfterText(tmux, 11, "Hello");
  })) << cursor << "; the pane:\n" << tmux.Screen();

  tmux.Keys({"M-d"});
  ASSERT_TRUE(tmux.WaitFor("Executing /bin/sh /C /COMMAND\ninner$"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  // The interpreter itself, on a cleared screen.
  EXPECT_EQ(tmux.Screen(), "Executing /bin/sh /C /COMMAND\ninner$" + std::string(24, '\n'));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "RAN"));
  // Ctrl-C and Ctrl-Z belong to the shell's jobs.
  // Each key once the sleep holds the terminal: a Ctrl-C the shell gets
  // before its child runs leaves the sleep to run its course.
  const auto sleeping = [&] { return WaitUntil([&] { return tmux.Query("#{pane_current_command}") == "sleep"; }); };
  tmux.Type("sleep 30\n");
  ASSERT_TRUE(sleeping());
  tmux.Keys({"C-c"});
  ASSERT_TRUE(tmux.WaitFor("sleep 30\n^C\ninner$"));
  tmux.Type("sleep 31\n");
  ASSERT_TRUE(sleeping());
  tmux.Keys({"C-z"});
  ASSERT_TRUE(tmux.WaitFor("Stopped"));
  tmux.Type("kill -9 %1; clear; " MORV_BIN_DIR "/morvtidy\n");
  ASSERT_TRUE(tmux.WaitFor("Would you like to ONLY to a Sort ?"));
  tmux.Type("n");
  ASSERT_TRUE(tmux.WaitFor("Would you like to Sort after the Deletions ?"));
  tmux.Type("n");
  ASSERT_TRUE(tmux.WaitFor("[Spacebar]"));
  tmux.Keys({"Space", "Enter"});  // FIRST goes
  ASSERT_TRUE(tmux.WaitFor("FIRST", 5000, false));
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("inner$"));
  tmux.Type("exit\n");

  // The editor as it was, the cursor in the line being edited.
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  EXPECT_NE(tmux.Line(11).find("Hello"), std::string::npos);
  EXPECT_EQ(tmux.Query("#{cursor_x},#{cursor_y}"), cursor);
  ASSERT_TRUE(SaveLabel(tmux, "NEW"));
  ASSERT_TRUE(QuitMorvek(tmux));

  // The save went into the list morvtidy wrote, after its one label.
  std::vector<uint8_t> bytes = FileBytes(dir.path() / "MORVEK.LST");
  ASSERT_EQ(bytes.size(), 894u * 11);
  EXPECT_EQ(RecordOf(bytes, 1).Name().substr(0, 6), "SECOND");
  EXPECT_EQ(RecordOf(bytes, 2).Name(), "NEW" + std::string(17, ' '));
  EXPECT_EQ(RecordOf(bytes, 2).Line(1).substr(0, 5), "Hello");
  EXPECT_TRUE(IsFreeSlot(RecordOf(bytes, 3)));
}

// The pane with its colours, the clock's time left out.
std::string WithoutTime(std::string screen) {
  std::size_t at = screen.find("Time : ");
  std::size_t end = screen.find(".m.", at);
  if (at != std::string::npos && end != std::string::npos) screen.erase(at, end - at);
  return screen;
}

TEST(MorvekTerminal, CtrlZStopsItAtAShellWithJobControlAndFgBringsTheScreenBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteDefaultList(dir.path(), {5, 1, 0, 0, 0, 1, 1, 1, 8, 0}, {});
  TmuxSession tmux("PS1='jobs$ ' exec bash --norc --noprofile -i",
                   {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
  ASSERT_TRUE(tmux.WaitFor("jobs$"));
  tmux.Type(MORV_BIN_DIR "/morvek\n");
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  tmux.Type("Hello");
  tmux.Keys({"Down"});
  ASSERT_TRUE(WaitUntil([&] { return tmux.Query("#{cursor_y}") == "11"; }, 5000));
  const std::string editor = WithoutTime(tmux.Screen(true));
  const std::string cursor = tmux.Query("#{cursor_x},#{cursor_y}");

  tmux.Keys({"C-z"});
  ASSERT_TRUE(tmux.WaitFor("Stopped"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Screen().find("Hello"), std::string::npos);
  tmux.Type("fg\n");
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  ASSERT_TRUE(WaitUntil([&] { return WithoutTime(tmux.Screen(true)) == editor; }, 5000)) << tmux.Screen();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  EXPECT_EQ(tmux.Query("#{cursor_x},#{cursor_y}"), cursor);
  // Still the editor's keys: the typed line goes on where it was.
  tmux.Keys({"Up"});
  tmux.Type("!");
  ASSERT_TRUE(tmux.WaitFor("Hello!"));
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Are you Sure ?"));
  tmux.Type("Y");
  ASSERT_TRUE(tmux.WaitFor("jobs$"));
}

TEST(MorvekTerminal, WithoutBackgroundOrEraseTheTerminalComesBackAsItWas) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteDefaultList(dir.path(), {5, 1, 0, 0, 0, 1, 1, 1, 8, 0}, {});
  TmuxSession tmux("echo BEFORE; " MORV_BIN_DIR "/morvek; echo \"exit code $?\"; sleep 30",
                   {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Are you Sure ?"));
  tmux.Type("Y");
  ASSERT_TRUE(tmux.WaitFor("exit code 0"));
  // The cursor at column 1, row 23 of the screen as it was.
  EXPECT_EQ(tmux.Screen(), "BEFORE" + std::string(22, '\n') + "exit code 0\n\n\n");
}

// morvek on an 80 x 25 pseudo-terminal, every byte it writes kept.
class PtyRun {
 public:
  PtyRun(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& env) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("LC_ALL");
      unsetenv("LC_CTYPE");
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      execl(MORV_BIN_DIR "/morvek", "morvek", nullptr);
      _exit(127);
    }
  }
  ~PtyRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  // Reads until `text` has come (or the end, or 5 s).
  bool ReadUntil(const std::string& text) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output.find(text) == std::string::npos) {
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
      pollfd p{fd_, POLLIN, 0};
      if (left <= 0 || poll(&p, 1, left) <= 0) return false;
      char buf[4096];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return false;
      output.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  void Send(const std::string& bytes) { ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  int Wait() {
    ReadUntil(std::string(1, '\0') + "never");  // to the end of the output
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output;

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

// Code points of the text as UTF-8; -1 for a byte that is no UTF-8.
std::vector<long> CodePoints(const std::string& text) {
  std::vector<long> out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (more < 0 || i + static_cast<std::size_t>(more) >= text.size() + (more == 0)) {
      out.push_back(-1);
      ++i;
      continue;
    }
    long cp = more == 0 ? b : b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(more) + 1;
  }
  return out;
}

TEST(MorvekTerminal, APictureFileNeverWritesToTheTerminal) {
  ScratchDir dir;
  WriteDefaultList(dir.path(), {5, 1, 1, 0, 0, 1, 1, 1, 8, 0}, {});
  // Title, clipboard, device control and report requests, and the 8-bit
  // forms of CSI and OSC.
  const std::string hostile[] = {"\x1b]0;EVIL\a", "\x1b]2;EVIL\x1b\\", "\x1b]52;c;ZXZpbA==\a", "\x1bP+q544e\x1b\\",
                                 "\x1b[21t", "\x1b[14t", "\x1b[6n", "\x1b[c", "\x9b" "6n", "\x9d" "0;EVIL\x9c"};
  std::string picture = "\x1b[2J\x1b[1;1HMARK";
  for (const std::string& h : hostile) picture += h + "\r\n";
  std::ofstream(dir.path() / "MORVEK.ANS", std::ios::binary) << picture;

  PtyRun run(dir.path(), {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}});
  ASSERT_TRUE(run.ReadUntil("Press F8 For Help")) << run.output;
  run.Send("\x1b[21~");  // F10
  ASSERT_TRUE(run.ReadUntil("Are you Sure"));
  run.Send("Y");
  EXPECT_EQ(run.Wait(), 0);
  // The picture was drawn, its escape bytes as the glyph ←, and it stays
  // after the end; none of its sequences reached the terminal.
  EXPECT_NE(run.output.find("MARK"), std::string::npos);
  EXPECT_NE(run.output.find("←]0;EVIL"), std::string::npos);
  for (const std::string& h : hostile) EXPECT_EQ(run.output.find(h), std::string::npos) << ::testing::PrintToString(h);
  for (const char* s : {"\x1b]0;", "\x1b]2;", "\x1b]52;", "\x1bP", "\x1b[21t", "\x1b[14t", "\x1b[6n"})
    EXPECT_EQ(run.output.find(s), std::string::npos) << ::testing::PrintToString(s);
  for (long cp : CodePoints(run.output)) ASSERT_TRUE(cp >= 0 && !(cp >= 0x80 && cp < 0xA0)) << cp;
}

TEST(MorvekTerminal, AnXtermUnderLangCDrawsTheFramesAsLines) {
  if (!XtermSession::Available()) GTEST_SKIP() << "no Xvfb, xterm, xdotool, xwd or convert";
  ScratchDir dir;
  WriteDefaultList(dir.path(), {5, 1, 0, 0, 0, 1, 1, 1, 8, 0}, {});
  XtermSession x({"-fn", "10x20"},
                 "cd '" + dir.path().string() + "' && MORVEK_SOUND=off MORVEK_PRINTER=file:/dev/null exec " MORV_BIN_DIR
                 "/morvek",
                 "C");
  ASSERT_TRUE(x.started());
  // Row 8, "├──────────┬───": cells of 10 x 20 pixels inside a border of
  // 2. Its lines run through the cells' whole width from column 5 on, where
  // stand-ins or bytes shown as junk would leave gaps.
  constexpr int kLeft = 2 + 4 * 10, kTop = 2 + 7 * 20, kRun = 10 * 10;
  Screenshot shot;
  auto line_drawn = [&] {
    shot = x.TakeScreenshot();
    if (shot.width < kLeft + kRun || shot.height < kTop + 20) return false;
    for (int y = kTop; y < kTop + 20; ++y) {
      int run = 0;
      while (run < kRun && shot.White(kLeft + run, y)) ++run;
      if (run == kRun) return true;
    }
    return false;
  };
  EXPECT_TRUE(WaitUntil(line_drawn, 10000, 200)) << "no line across row 8";
  x.Keys({"F10", "y"});
}

TEST(MorvekTerminal, HelpListsTheSettingsAndWritesNoFile) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  TmuxSession tmux(MORV_BIN_DIR "/morvek --help", {.dir = dir.path()});
  EXPECT_EQ(tmux.WaitExit(), 0);
  EXPECT_TRUE(tmux.WaitFor("MORVEK_PRINTER"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MORVEK.LST"));
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// F10 and Y typed before morvek has drawn anything: they are read while the
// title flashes, before the first screen goes out, and must still end it.
TEST(MorvekTerminal, KeysTypedBeforeTheFirstScreenAreKept) {
  ScratchDir dir;
  WriteWorkLists(dir.path(), {"KEPT"});
  std::unique_ptr<PtySession> pty = MorvekOnPty(dir.path(), "WORK");
  pty->Send(std::string(kF10Key) + "Y");
  EXPECT_EQ(pty->WaitExit(), 0) << pty->Output();
  EXPECT_NE(pty->Output().find("Press F8 For Help"), std::string::npos);
}

}  // namespace
}  // namespace morv
