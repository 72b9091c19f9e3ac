// Real-terminal tests: a program runs in an 80x25 tmux pane of a private tmux
// server (its own socket, so tests run side by side and never touch a user's
// tmux); the test sends keys and reads the pane.
//
//   TEST(MorvekTerminal, F10EndsTheProgram) {
//     if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
//     ScratchDir dir;                                   // tests/common/scratch_dir.h
//     TmuxSession tmux(MORV_BIN_DIR "/morvek", {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}}});
//     ASSERT_TRUE(tmux.WaitFor("F10"));                 // polls the pane, 5 s at most
//     tmux.Keys({"F10"});                               // tmux key names: Enter Escape Up F1 M-s BSpace BTab C-c
//     tmux.Type("Y");                                   // literal text, UTF-8 as is
//     EXPECT_EQ(tmux.WaitExit(), 0);
//     EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");    // any tmux format: #{cursor_x}, #{cursor_y} ...
//     std::string screen = tmux.Screen();               // the pane's 25 lines, trailing spaces cut
//   }
//
// The command is a shell command line run by /bin/sh in `dir`. The pane
// stays after the command ends (remain-on-exit), so its last screen and exit
// status can be read. The server is killed when the session goes.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/wait_until.h"

namespace morv {

struct TmuxOptions {
  std::string dir = ".";
  std::vector<std::pair<std::string, std::string>> env = {};
  int cols = 80, rows = 25;
  std::string term = "tmux-256color";  // TERM inside the pane
};

class TmuxSession {
 public:

  static bool Available() { return Run({"-V"}).first == 0; }

  explicit TmuxSession(const std::string& command, const TmuxOptions& options = TmuxOptions()) {
    static std::atomic<int> counter{0};
    socket_ = "morv-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::vector<std::string> args = {"start-server", ";", "set-option", "-g", "default-terminal",
                                     options.term, ";", "set-option", "-g", "remain-on-exit", "on",
                                     ";", "new-session", "-d", "-s", "main", "-x", std::to_string(options.cols),
                                     "-y", std::to_string(options.rows), "-c", options.dir};
    for (const auto& [name, value] : options.env) {
      args.push_back("-e");
      args.push_back(name + "=" + value);
    }
    args.push_back(command);
    started_ = Tmux(args).first == 0;
  }

  ~TmuxSession() { Tmux({"kill-server"}); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }

  // Keys by tmux name, each sent as the terminal sends that key.
  void Keys(std::initializer_list<std::string> keys) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
  }
  // Text as typed, byte for byte.
  void Type(const std::string& text) { Tmux({"send-keys", "-t", "main", "-l", text}); }

  // The pane's text; with `colours`, with the escape sequences of its colours
  // and attributes.
  std::string Screen(bool colours = false) {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
    if (colours) args.push_back("-e");
    return Tmux(args).second;
  }
  // Line `row` (1-25) of the pane.
  std::string Line(int row) {
    std::string s = Screen();
    std::size_t start = 0;
    for (int r = 1; r < row && start != std::string::npos; ++r) {
      start = s.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "";
    return s.substr(start, s.find('\n', start) - start);
  }

  // A tmux format about the pane: "#{alternate_on}", "#{cursor_x},#{cursor_y}",
  // "#{pane_width}x#{pane_height}", "#{pane_dead}" ...
  std::string Query(const std::string& format) {
    std::string out = Tmux({"display-message", "-p", "-t", "main", format}).second;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  // Waits until `text` is on the pane (or, with `present` false, gone from it).
  ::testing::AssertionResult WaitFor(const std::string& text, int timeout_ms = 5000, bool present = true) {
    std::string screen;
    if (WaitUntil(
            [&] {
              screen = Screen();
              return (screen.find(text) != std::string::npos) == present;
            },
            timeout_ms))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" " << (present ? "never appeared" : "never went")
                                         << "; the pane:\n" << screen;
  }

  // Waits for the command to end; its exit status, or -1 on timeout.
  int WaitExit(int timeout_ms = 5000) {
    if (!WaitUntil([&] { return Query("#{pane_dead}") == "1"; }, timeout_ms)) return -1;
    return std::stoi("0" + Query("#{pane_dead_status}"));
  }

  void Resize(int cols, int rows) {
    Tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
  }

 private:
  std::pair<int, std::string> Tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"-u", "-L", socket_, "-f", "/dev/null"});
    return Run(args);
  }

  // Runs tmux with `args`; its exit status and standard output.
  static std::pair<int, std::string> Run(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {-1, ""};
    pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      setenv("LANG", "C.UTF-8", 1);
      std::vector<char*> argv = {const_cast<char*>("tmux")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp("tmux", argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
  }

  std::string socket_;
  bool started_ = false;
};

}  // namespace morv
