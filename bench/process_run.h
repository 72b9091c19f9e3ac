// The benchmarks' programs run as processes, as a user starts them: how long
// each took from its exec to its end, and the most memory it held (its peak
// resident set).
//
//   ProcessRun cat = RunProgram({.args = {"cat", "IN"}, .out = "OUT"});
//   ProcessRun ed = RunProgram({.args = {Program("morvek")}, .pty = true,
//                        .keys_after = {{"Press F8 For Help", kF10}, {"Are you Sure ?", "Y"}}});
//   if (!ed.ok) ...; ed.seconds, ed.seen[0] (the editor drawn), ed.peak_kb
//
// On a pseudo-terminal the keys go in as a terminal sends them: typed ahead
// before the start, or each step's keys once its text has reached the
// screen, as a user types who waits to see it.
//
// The peak is the kernel's for the process and the one it was forked from
// before its exec: the benchmark that measures memory stays smaller than
// the programs it runs.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace morv {

// Keys typed once `text` has come out.
struct KeysAfter {
  std::string text, keys;
};

struct Command {
  std::vector<std::string> args;  // a path, or a name found on PATH
  std::vector<std::string> env = {};  // NAME=value, set for this run
  // On a fresh 80x25 pseudo-terminal in raw mode, so keys wait as they are
  // and no output is translated; else standard output to `out`.
  bool pty = false;
  std::string typed = {};  // typed ahead
  std::vector<KeysAfter> keys_after = {};
  std::string out = "/dev/null";
};

struct ProcessRun {
  bool ok = false;  // ended with exit code 0, every text of keys_after seen
  double seconds = 0;
  std::vector<double> seen;  // seconds until each text of keys_after came
  long peak_kb = 0;
  std::string output;  // what it wrote to its terminal
};

// Where the benchmarks find the programs: the installed tree bench/run.sh
// makes, named by MORV_BENCH_BIN.
inline std::string Program(const std::string& name) {
  const char* dir = std::getenv("MORV_BENCH_BIN");
  if (!dir || !*dir) {
    std::fputs("MORV_BENCH_BIN is not set: run the benchmarks through bench/run.sh\n", stderr);
    std::exit(2);
  }
  return std::string(dir) + "/" + name;
}

// The share of one processor (in %) that the running process `pid` takes
// over the next `seconds`; -1 when it cannot be read.
inline double ProcessorPercent(pid_t pid, int seconds) {
  auto ran_ns = [pid] {
    std::ifstream f("/proc/" + std::to_string(pid) + "/schedstat");
    long long ns = -1;
    f >> ns;
    return ns;
  };
  const long long before = ran_ns();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long long after = ran_ns();
  return before < 0 || after < 0 ? -1 : 100.0 * static_cast<double>(after - before) / (seconds * 1e9);
}

namespace process_run {

using Clock = std::chrono::steady_clock;
// A run on a terminal that has neither shown the next text its keys wait
// for nor ended for this long is stopped (a clock on its screen still ticks).
constexpr auto kStuck = std::chrono::seconds(60);

[[noreturn]] inline void Exec(const Command& c, int stdout_fd) {
  std::vector<std::string> args = c.args;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (const std::string& e : c.env) putenv(const_cast<char*>(e.c_str()));
  dup2(stdout_fd, STDOUT_FILENO);
  if (stdout_fd > STDERR_FILENO) close(stdout_fd);
  execvp(argv[0], argv.data());
  _exit(127);
}

inline double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

inline void Finish(pid_t pid, Clock::time_point start, ProcessRun& run) {
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.seconds = Since(start);
  run.peak_kb = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads what the program writes until the last holder of the terminal has
// gone, typing each step's keys once its text has come.
inline void Converse(int master, pid_t pid, const Command& c, Clock::time_point start, ProcessRun& run) {
  std::size_t step = 0, from = 0;
  auto progress = Clock::now();
  char buf[65536];
  for (;;) {
    if (Clock::now() - progress > kStuck) kill(pid, SIGKILL);
    pollfd in{master, POLLIN, 0};
    if (poll(&in, 1, 100) == 0) continue;
    ssize_t n = read(master, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO: all of it is read
    run.output.append(buf, static_cast<std::size_t>(n));
    while (step < c.keys_after.size()) {
      const KeysAfter& k = c.keys_after[step];
      const std::size_t back = static_cast<std::size_t>(n) + k.text.size();
      const std::size_t at = run.output.find(k.text, std::max(from, run.output.size() - std::min(back, run.output.size())));
      if (at == std::string::npos) break;
      run.seen.push_back(Since(start));
      progress = Clock::now();
      if (write(master, k.keys.data(), k.keys.size()) != static_cast<ssize_t>(k.keys.size())) break;
      from = at + k.text.size();
      ++step;
    }
  }
}

}  // namespace process_run

inline ProcessRun RunProgram(const Command& c) {
  using namespace process_run;
  ProcessRun run;
  if (!c.pty) {
    const int out = open(c.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      const int none = open("/dev/null", O_RDONLY);
      dup2(none, STDIN_FILENO);
      Exec(c, out);
    }
    close(out);
    if (pid > 0) Finish(pid, start, run);
    return run;
  }
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  if (write(master, c.typed.data(), c.typed.size()) == static_cast<ssize_t>(c.typed.size())) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDERR_FILENO);
      Exec(c, slave);
    }
    close(slave);
    slave = -1;
    if (pid > 0) {
      Converse(master, pid, c, start, run);
      Finish(pid, start, run);
      run.ok = run.ok && run.seen.size() == c.keys_after.size();
    }
  }
  if (slave >= 0) close(slave);
  close(master);
  return run;
}

}  // namespace morv
