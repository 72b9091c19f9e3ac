#include "common/platform/terminal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace morv {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

termios g_modes{};
int g_pipe[2] = {-1, -1};
char g_restore[512];
std::size_t g_restore_len = 0;
volatile sig_atomic_t g_suspended = 0;
struct sigaction g_old_winch {};
std::array<struct sigaction, kStopSignals.size()> g_old_stop{};
std::array<bool, kStopSignals.size()> g_caught{};

void OnWindowChange(int) {
  int saved = errno;
  char c = 'w';
  [[maybe_unused]] ssize_t n = write(g_pipe[1], &c, 1);
  errno = saved;
}

// Only async-signal-safe calls here.
void OnStop(int sig) {
  if (g_suspended && sig == SIGINT) return;
  if (!g_suspended) {
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, g_restore, g_restore_len);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void Catch(int sig, void (*handler)(int), struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, old);
}

}  // namespace

bool InstallTerminalGuard() {
  if (tcgetattr(STDIN_FILENO, &g_modes) != 0) return false;
  if (pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  g_restore_len = 0;
  g_suspended = 0;
  Catch(SIGWINCH, OnWindowChange, &g_old_winch);
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], nullptr, &g_old_stop[i]);
    // A signal ignored at start (nohup) stays ignored.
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
  sigaction(SIGWINCH, &g_old_winch, nullptr);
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

int WindowChangeFd() { return g_pipe[0]; }

bool TakeWindowChange() {
  char buf[64];
  bool any = false;
  while (read(g_pipe[0], buf, sizeof buf) > 0) any = true;
  return any;
}

void TerminalLost() {
  raise(SIGHUP);
  _exit(128 + SIGHUP);
}

}  // namespace morv
