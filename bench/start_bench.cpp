// morvek started on a 1000-label list with F10 and Y typed ahead, on a
// pseudo-terminal of 80x25, until it has ended and all it wrote is read;
// against cat of the same list to the same kind of pseudo-terminal,
// measured in the same run. Both terminals start in raw mode, so the keys
// typed ahead wait as they are and no output is translated.
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_list.h"
#include "bench/temp_dir.h"

extern char** environ;

namespace morv {
namespace {

constexpr int kLabels = 1000;
constexpr int kRounds = 15;

using Clock = std::chrono::steady_clock;

// Runs `argv` on a fresh pseudo-terminal with `typed` waiting as input;
// seconds until it has ended and its output is read, or -1.
double TimedOnPty(std::vector<std::string> argv, const std::string& typed, std::size_t& written) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return -1;
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) return -1;
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
    close(master);
    close(slave);
    execve(args[0], args.data(), environ);
    _exit(127);
  }
  close(slave);
  written = 0;
  char buf[65536];
  for (;;) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) written += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else break;  // EIO: the last holder of the terminal has gone
  }
  int status = 0;
  waitpid(pid, &status, 0);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  close(master);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Run() {
  WriteBenchList("MORVEK.LST", kLabels);
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  setenv("MORVEK_PRINTER", "file:/dev/null", 1);
  const std::string cat = "/bin/cat";
  std::vector<double> morvek_s, cat_s;
  std::size_t morvek_bytes = 0, cat_bytes = 0;
  for (int round = 0; round < kRounds; ++round) {
    double m = TimedOnPty({MORVEK_BIN}, "\x1b[21~Y", morvek_bytes);
    double c = TimedOnPty({cat, "MORVEK.LST"}, "", cat_bytes);
    if (m < 0 || c < 0) {
      std::printf("morvek start-up: a run failed\n");
      return 1;
    }
    morvek_s.push_back(m);
    cat_s.push_back(c);
  }
  double m = Median(morvek_s), c = Median(cat_s);
  std::printf("cat of a %d-label list to a pseudo-terminal:  %6.2f ms (%zu bytes)\n", kLabels, c * 1e3, cat_bytes);
  std::printf("morvek on it, F10 Y typed ahead, to the end:  %6.2f ms (%zu bytes)   ratio %.1fx (target within 3x)\n",
              m * 1e3, morvek_bytes, m / c);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
