#include "common/platform/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace morv {
namespace {

// The stops a person can ask for, then the faults (SIGABRT from abort and an
// uncaught exception): all put the terminal back and then take their default
// action, so the exit status and a core dump stay as they would be.
constexpr std::array<int, 9> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                             SIGBUS, SIGFPE,  SIGILL, SIGABRT};

termios g_modes{};
int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_window_changed = 0, g_job_stop = 0, g_continued = 0;
char g_restore[512];
std::size_t g_restore_len = 0;
volatile sig_atomic_t g_suspended = 0;
struct sigaction g_old_winch {}, g_old_tstp{}, g_old_cont{};
bool g_tstp_caught = false;
std::array<struct sigaction, kStopSignals.size()> g_old_stop{};
std::array<bool, kStopSignals.size()> g_caught{};
// A stack overflow leaves no stack for the handler: it runs on this one.
alignas(16) char g_signal_stack[64 * 1024];
stack_t g_old_stack{};

// Only async-signal-safe calls in the handlers.
void Notify(volatile sig_atomic_t& flag) {
  int saved = errno;
  flag = 1;
  char c = 's';
  [[maybe_unused]] ssize_t n = write(g_pipe[1], &c, 1);
  errno = saved;
}

void OnWindowChange(int) { Notify(g_window_changed); }
void OnContinue(int) { Notify(g_continued); }

// The terminal is put back where the backend can do it whole (curses'
// modes with it); a stop while it is handed over has nothing to put back.
void OnJobStop(int) {
  if (g_suspended) {
    int saved = errno;
    StopJobNow();
    errno = saved;
    return;
  }
  Notify(g_job_stop);
}

// A handler sets its flag before it writes to the pipe, and runs whole
// between two statements here: while no flag is set the pipe is empty, and
// a check costs no system call (the backend checks at every Present).
bool Take(volatile sig_atomic_t& flag) {
  if (!g_window_changed && !g_job_stop && !g_continued) return false;
  char buf[64];
  while (read(g_pipe[0], buf, sizeof buf) > 0) {
  }
  if (!flag) return false;
  flag = 0;
  return true;
}

void OnStop(int sig) {
  if (g_suspended && (sig == SIGINT || sig == SIGQUIT)) return;
  if (!g_suspended) {
    // Keys typed for the program must not reach the shell after it.
    tcflush(STDIN_FILENO, TCIFLUSH);
    WriteToTerminal(g_restore, g_restore_len);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
  }
  // Blocked until the handler returns; a fault comes back at once anyway.
  signal(sig, SIG_DFL);
  raise(sig);
}

void Catch(int sig, void (*handler)(int), struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART | SA_ONSTACK;
  sigaction(sig, &sa, old);
}

}  // namespace

bool InstallTerminalGuard() {
  if (tcgetattr(STDIN_FILENO, &g_modes) != 0) return false;
  if (pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  g_restore_len = 0;
  g_suspended = 0;
  g_window_changed = 0;
  g_job_stop = 0;
  g_continued = 0;
  stack_t stack{};
  stack.ss_sp = g_signal_stack;
  stack.ss_size = sizeof g_signal_stack;
  sigaltstack(&stack, &g_old_stack);
  Catch(SIGWINCH, OnWindowChange, &g_old_winch);
  Catch(SIGCONT, OnContinue, &g_old_cont);
  sigaction(SIGTSTP, nullptr, &g_old_tstp);
  g_tstp_caught = g_old_tstp.sa_handler != SIG_IGN;
  if (g_tstp_caught) Catch(SIGTSTP, OnJobStop, nullptr);
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], nullptr, &g_old_stop[i]);
    // A signal ignored at start (nohup, a background job) stays ignored.
    g_caught[i] = g_old_stop[i].sa_handler != SIG_IGN;
    if (g_caught[i]) Catch(kStopSignals[i], OnStop, nullptr);
  }
  return true;
}

void RemoveTerminalGuard() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    if (g_caught[i]) sigaction(kStopSignals[i], &g_old_stop[i], nullptr);
    g_caught[i] = false;
  }
  if (g_tstp_caught) sigaction(SIGTSTP, &g_old_tstp, nullptr);
  g_tstp_caught = false;
  sigaction(SIGCONT, &g_old_cont, nullptr);
  sigaction(SIGWINCH, &g_old_winch, nullptr);
  sigaltstack(&g_old_stack, nullptr);
  for (int& fd : g_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void SetTerminalGuardRestore(std::string_view bytes) {
  std::size_t n = std::min(bytes.size(), sizeof g_restore);
  std::memcpy(g_restore, bytes.data(), n);
  g_restore_len = n;
}

void SetTerminalGuardSuspended(bool suspended) { g_suspended = suspended ? 1 : 0; }

int SignalFd() { return g_pipe[0]; }

bool TakeWindowChange() { return Take(g_window_changed); }
bool TakeJobStop() { return Take(g_job_stop); }
bool TakeContinue() { return Take(g_continued); }

void StopJobNow() {
  struct sigaction own {}, dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &own);
  sigset_t tstp, old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, &old);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGTSTP, &own, nullptr);
}

bool WriteToTerminal(const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(STDOUT_FILENO, bytes, size);
    if (n > 0) {
      bytes += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // Someone set the shared terminal non-blocking: wait until it takes more.
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, 1000) <= 0) return false;
    } else if (n == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

void TerminalLost() {
  raise(SIGHUP);
  _exit(128 + SIGHUP);
}

}  // namespace morv
