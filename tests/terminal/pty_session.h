// A program on a pseudo-terminal of its own (80x25), every byte it writes
// to the terminal recorded, for tests of what reaches the terminal and when.
//
//   PtySession pty("exec " MORV_BIN_DIR "/morvek", {.dir = dir.path(), .env = {{"TERM", "xterm-256color"}}});
//   std::size_t at = pty.WaitFor("Press F8 For Help");   // npos after 5 s
//   pty.Send("\x1b[2~");                                  // Ins, as a terminal sends it
//   EXPECT_NE(pty.WaitFor("\x1b[1 q", at), std::string::npos);
//   int status = pty.WaitExit();                          // as from waitpid, -1 on timeout
//
// The command is a shell command line run by /bin/sh in `dir`; a program
// still running when the session goes is killed.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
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
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(options.dir.c_str()) != 0) _exit(126);
      execve("/bin/sh", const_cast<char**>(argv), envp.data());
      _exit(127);
    }
    if (pid_ > 0) reader_ = std::thread([this] { Read(); });
  }

  ~PtySession() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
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

  // Waits until nothing has been written for `quiet_ms`.
  void WaitQuiet(int quiet_ms = 300) {
    std::size_t seen = OutputSize();
    auto last_change = std::chrono::steady_clock::now();
    WaitUntil(
        [&] {
          std::size_t now = OutputSize();
          if (now != seen) {
            seen = now;
            last_change = std::chrono::steady_clock::now();
          }
          return std::chrono::steady_clock::now() - last_change >= std::chrono::milliseconds(quiet_ms);
        },
        10000, 10);
  }

  // The command's status as waitpid gives it; -1 when it has not ended in time.
  int WaitExit(int timeout_ms = 5000) {
    WaitUntil(
        [&] {
          int status = 0;
          if (status_ < 0 && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
          return status_ >= 0;
        },
        timeout_ms, 10);
    if (status_ >= 0) WaitQuiet(50);  // the last bytes still in the terminal
    return status_;
  }

 private:
  void Read() {
    char buf[4096];
    while (!stop_) {
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 20) <= 0) continue;
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) {
        // All slave ends closed (EIO): nothing more will come.
        if (n < 0 && errno == EINTR) continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(buf, static_cast<std::size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
  std::atomic<bool> stop_{false};
};

}  // namespace morv
