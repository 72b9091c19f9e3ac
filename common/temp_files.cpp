#include "common/temp_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace morv {
namespace {

// Fixed storage: the signal handler may only read it and unlink.
struct Slot {
  volatile sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
std::array<Slot, 8> g_slots;

constexpr std::array<int, 4> kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, kEndSignals.size()> g_previous{};
bool g_installed = false;

void RemoveAll() {
  for (Slot& s : g_slots)
    if (s.used) {
      unlink(s.path);
      s.used = 0;
    }
}

// The files go, then the signal does what it did before (the terminal put
// back, the default action) once this handler returns.
void OnEndSignal(int sig) {
  int saved = errno;
  RemoveAll();
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    if (kEndSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
  raise(sig);
  errno = saved;
}

// After the program's own handlers (the terminal's), so it runs first.
void Install() {
  g_installed = true;
  std::atexit(RemoveAll);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], nullptr, &g_previous[i]);
    if (g_previous[i].sa_handler == SIG_IGN) continue;  // nohup: it stays ignored
    struct sigaction sa {};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(kEndSignals[i], &sa, nullptr);
  }
}

}  // namespace

void AddTempFile(const std::string& path) {
  if (!g_installed) Install();
  if (path.size() >= PATH_MAX) return;
  for (Slot& s : g_slots)
    if (!s.used) {
      std::memcpy(s.path, path.c_str(), path.size() + 1);
      s.used = 1;
      return;
    }
}

EndSignalsHeld::EndSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : kEndSignals) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &before_);
}

EndSignalsHeld::~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void DropTempFile(const std::string& path) {
  for (Slot& s : g_slots)
    if (s.used && path == s.path) s.used = 0;
}

}  // namespace morv
