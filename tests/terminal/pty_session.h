// A program on a pseudo-terminal of its own (80x25), every byte it writes
// to the terminal recorded, for tests of what reaches the terminal and when.
//
//   PtySession pty("exec " MORV_BIN_DIR "/morvek", {.dir = dir.path(), .env = {{"TERM", "xterm-256color"}}});
//   std::size_t at = pty.WaitFor("Press F8 For Help");   // npos after 5 s
//   pty.Send("\x1b[2~");                                  // Ins, as a terminal sends it
//   EXPECT_NE(pty.WaitFor("\x1b[1 q", at), std::string::npos);
//   ASSERT_TRUE(pty.WaitQuiet());                         // until it waits for a key, all drawn; false after 5 s
//   int status = pty.WaitExit();                          // as from waitpid, -1 on timeout
//
// The command is a shell command line run by /bin/sh in `dir`; a program
// still running when the session goes is killed.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/common/wait_until.h"

extern char** environ;

namespace morv {

struct PtyOptions {
  std::string dir = ".";
  // Added to (or replacing in) the environment; an empty value unsets. The
  // locale is C.UTF-8 unless set here.
  std::vector<std::pair<std::string, std::string>> env = {};
  int cols = 80, rows = 25;
  // The pixels of a cell, as a terminal that tells them gives them; 0: not told.
  int cell_width = 0, cell_height = 0;
};

class PtySession {
 public:
  PtySession(const std::string& command, const PtyOptions& options = PtyOptions()) {
    // Everything the child needs is made before the fork.
    std::vector<std::pair<std::string, std::string>> changes = {{"LANG", "C.UTF-8"}, {"LC_ALL", ""}, {"LC_CTYPE", ""}};
    for (const auto& change : options.env) {
      std::erase_if(changes, [&](const auto& c) { return c.first == change.first; });
      changes.push_back(change);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool replaced = false;
      for (const auto& [name, value] : changes) replaced |= entry.rfind(name + "=", 0) == 0;
      if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
      if (!value.empty()) env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.cols);
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_xpixel = static_cast<unsigned short>(options.cols * options.cell_width);
    size.ws_ypixel = static_cast<unsigned short>(options.rows * options.cell_height);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(options.dir.c_str()) != 0) _exit(126);
      execve("/bin/sh", const_cast<char**>(argv), envp.data());
      _exit(127);
    }
    if (pid_ <= 0) return;
    // The terminal's own end too, to see what the program has not read yet.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    reader_ = std::thread([this] { Read(); });
  }

  ~PtySession() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t pid() const { return pid_; }

  // Bytes as typed on the terminal's keyboard.
  void Send(const std::string& bytes) {
    [[maybe_unused]] ssize_t n = write(master_, bytes.data(), bytes.size());
  }

  // Everything written so far.
  std::string Output() {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
  }
  std::size_t OutputSize() {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_.size();
  }

  // Where `text` first stands in the output at or after `from`, waiting up to
  // `timeout_ms` for it; npos when it never came.
  std::size_t WaitFor(const std::string& text, std::size_t from = 0, int timeout_ms = 5000) {
    std::size_t at = std::string::npos;
    WaitUntil(
        [&] {
          std::lock_guard<std::mutex> lock(mutex_);
          at = from <= output_.size() ? output_.find(text, from) : std::string::npos;
          return at != std::string::npos;
        },
        timeout_ms, 10);
    return at;
  }

  // Waits until the program has settled: it has read every byte sent to it,
  // every byte it wrote is recorded, and each process of the terminal's
  // foreground group sleeps waiting for input (or for a child of its own);
  // and all this has held, with nothing written, for `quiet_ms`, longer than
  // the program waits for the rest of a key (a lone Esc). False when that
  // has not come within `timeout_ms`.
  [[nodiscard]] bool WaitQuiet(int quiet_ms = 50, int timeout_ms = 5000) {
    return Holds([this] { return Unread(slave_) == 0 && Settled(); }, quiet_ms, timeout_ms);
  }

  // Waits until exactly `bytes` of what was sent wait unread by the program,
  // and have for `hold_ms` with nothing written (it is busy elsewhere, or
  // sleeps without reading keys); false when that has not come within
  // `timeout_ms`.
  [[nodiscard]] bool WaitUnread(int bytes, int hold_ms = 200, int timeout_ms = 5000) {
    return Holds([&] { return Unread(slave_) == bytes; }, hold_ms, timeout_ms);
  }

  // The command's status as waitpid gives it; -1 when it has not ended in
  // time, or its last bytes have not come.
  int WaitExit(int timeout_ms = 5000) {
    WaitUntil(
        [&] {
          int status = 0;
          if (status_ < 0 && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
          return status_ >= 0;
        },
        timeout_ms, 10);
    if (status_ >= 0 && !ended_) {
      // The last bytes it wrote may still be on their way to this end even
      // when none waits here: a mark written behind them on the terminal's
      // own end comes after them, and is taken out again.
      ended_ = true;
      constexpr std::string_view kMark = "\x1b[morv-ended]";
      [[maybe_unused]] ssize_t n = write(slave_, kMark.data(), kMark.size());
      const bool marked = WaitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const std::size_t at = output_.rfind(kMark); at != std::string::npos) {
          output_.erase(at, kMark.size());
          return true;
        }
        return false;
      }, 5000, 5);
      if (!marked) return -1;
    }
    return status_;
  }

 private:
  void Read() {
    char buf[4096];
    while (!stop_) {
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 20) <= 0) continue;
      // Read and recorded under the lock: once the terminal holds nothing
      // unread, OutputSize() counts every byte.
      std::lock_guard<std::mutex> lock(mutex_);
      ssize_t n = read(master_, buf, sizeof buf);
      if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
    }
  }

  // Bytes waiting to be read from `fd`; -1 when that cannot be told.
  static int Unread(int fd) {
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
  }

  // Whether `state` holds, with nothing written meanwhile, for `hold_ms`
  // on end, within `timeout_ms`.
  template <typename State>
  bool Holds(State state, int hold_ms, int timeout_ms) {
    std::size_t seen = OutputSize();
    auto since = std::chrono::steady_clock::now();
    return WaitUntil(
        [&] {
          const bool holds = Unread(master_) == 0 && state();
          const std::size_t now = OutputSize();
          if (!holds || now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
            return false;
          }
          return std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(hold_ms);
        },
        timeout_ms, 5);
  }

  // Whether a process sleeps in a call that waits for input, or for a child.
  static bool Waiting(const std::string& pid, bool& for_input) {
    const long call = SleepingCall("/proc/" + pid);
    for_input = WaitsForInput(call);
    return for_input || call == SYS_wait4 || call == SYS_waitid;
  }

  // Each process of the terminal's foreground group sleeps waiting for
  // input or a child, one of them for input.
  bool Settled() {
    const pid_t group = tcgetpgrp(master_);
    if (group <= 0) return false;
    bool any_reads = false;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
      const std::string pid = e.path().filename().string();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(e.path() / "stat");
      std::string line;
      if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
      std::istringstream fields(line.substr(line.rfind(')') + 2));
      char state = 0;
      long parent = 0, pgrp = 0;
      fields >> state >> parent >> pgrp;
      if (pgrp != group) continue;
      bool for_input = false;
      if (!Waiting(pid, for_input)) return false;
      any_reads |= for_input;
    }
    return any_reads;
  }

  pid_t pid_ = -1;
  int master_ = -1, slave_ = -1;
  int status_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
  std::atomic<bool> stop_{false};
  bool ended_ = false;  // the end's mark was written and taken out
};

}  // namespace morv
