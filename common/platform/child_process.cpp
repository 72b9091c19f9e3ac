#include "common/platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

namespace morv {
namespace {

// What a job starts with, whatever the waiting program had set.
constexpr std::array<int, 7> kJobSignals = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD};
// Without job control the child shares our process group: Ctrl-C and Ctrl-Z
// at the terminal reach us too, and are ignored while it runs.
constexpr std::array<int, 3> kKeyboardSignals = {SIGINT, SIGQUIT, SIGTSTP};

// Gives the terminal to process group `pgrp`; a caller in the background
// would be stopped by SIGTTOU for asking.
void GiveTerminal(pid_t pgrp) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDIN_FILENO, pgrp);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartChild(char* const* argv, bool job_control, int report) {
  if (job_control) {
    setpgid(0, 0);
    GiveTerminal(getpid());
  }
  for (int sig : kJobSignals) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // The open list and the printer stay ours.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execv(argv[0], argv);
  int error = errno;
  [[maybe_unused]] ssize_t n = write(report, &error, sizeof error);
  _exit(127);
}

void WaitForEnd(pid_t pid, bool job_control) {
  int status;
  for (;;) {
    pid_t r = waitpid(pid, &status, WUNTRACED);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || !WIFSTOPPED(status)) return;
    // A program without job control stopped by Ctrl-Z would leave nobody
    // to go on with it: it goes on.
    if (job_control) GiveTerminal(pid);
    kill(pid, SIGCONT);
  }
}

}  // namespace

int RunInForeground(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return ENOENT;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  const bool job_control = isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp();
  std::array<struct sigaction, kKeyboardSignals.size()> saved{};
  if (!job_control) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < kKeyboardSignals.size(); ++i) sigaction(kKeyboardSignals[i], &ignore, &saved[i]);
  }

  pid_t pid = fork();
  if (pid == 0) StartChild(args.data(), job_control, report[1]);
  int error = pid < 0 ? errno : 0;
  close(report[1]);
  if (pid > 0) {
    if (job_control) {
      setpgid(pid, pid);  // either of us may get there first
      GiveTerminal(pid);
    }
    ssize_t n;
    while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (n != sizeof error) error = 0;  // the exec closed the pipe: started
    WaitForEnd(pid, job_control);
    if (job_control) GiveTerminal(getpgrp());
  }
  close(report[0]);
  if (!job_control)
    for (std::size_t i = 0; i < kKeyboardSignals.size(); ++i) sigaction(kKeyboardSignals[i], &saved[i], nullptr);
  return error;
}

}  // namespace morv
