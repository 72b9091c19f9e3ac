// The benchmarks' programs run as processes: how long each took, start-up
// included, and the most memory it held (its peak resident set).
//
//   ProcessRun cat = RunProcess({"cat", "IN"}, "OUT");         // standard output to OUT
//   ProcessRun ed = RunOnPty({MORVEK_BIN}, "\x1b[21~Y");       // on a terminal, F10 Y typed ahead
//   if (!ed.ok) ...; ed.seconds, ed.peak_kb, ed.output
//
// The peak is the kernel's for the process and the one it was forked from
// before its exec: the benchmark that measures memory stays smaller than
// the programs it runs.
#pragma once
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace morv {

struct ProcessRun {
  bool ok = false;  // ended with exit code 0
  double seconds = 0;
  long peak_kb = 0;
  std::string output;  // what it wrote to its terminal (RunOnPty)
};

namespace process_run {

inline std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

inline void Finish(pid_t pid, std::chrono::steady_clock::time_point start, ProcessRun& run) {
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_kb = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace process_run

// `args` (found on PATH) with its standard output to the file `out`.
inline ProcessRun RunProcess(std::vector<std::string> args, const std::string& out = "/dev/null") {
  ProcessRun run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv = process_run::Argv(args);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    process_run::Finish(pid, start, run);
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// `args` (a path) on a fresh 80x25 pseudo-terminal in raw mode, so the keys
// `typed` ahead wait as they are and no output is translated; until it has
// ended and all it wrote is read.
inline ProcessRun RunOnPty(std::vector<std::string> args, const std::string& typed) {
  ProcessRun run;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  std::vector<char*> argv = process_run::Argv(args);
  if (write(master, typed.data(), typed.size()) == static_cast<ssize_t>(typed.size())) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      close(master);
      close(slave);
      execve(argv[0], argv.data(), environ);
      _exit(127);
    }
    close(slave);
    slave = -1;
    char buf[65536];
    for (;;) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) run.output.append(buf, static_cast<std::size_t>(n));
      else if (n < 0 && errno == EINTR) continue;
      else break;  // EIO: the last holder of the terminal has gone
    }
    if (pid > 0) process_run::Finish(pid, start, run);
  }
  if (slave >= 0) close(slave);
  close(master);
  return run;
}

}  // namespace morv
