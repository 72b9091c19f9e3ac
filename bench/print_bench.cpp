// Auto print of a 1000-label list, every label with a picture, against cat
// of the same bytes measured in the same run: to a file target and to a
// pseudo-terminal as the device (both always ready: bytes held, written in
// pieces).
// The print runs inside this process, so beside the cat process (start-up
// included) the bench times cat's own work: cat of an empty file gives its
// start-up, and a read and write loop of the same file in this process.
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/bench_list.h"
#include "bench/temp_dir.h"
#include "common/platform/backend.h"
#include "common/platform/headless.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/print_runs.h"
#include "editor/printer/device_channel.h"
#include "editor/printer/file_channel.h"
#include "editor/printer_port.h"

extern char** environ;

namespace morv {
namespace {

constexpr int kLabels = 1000;
constexpr int kRounds = 30;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// F5, Auto, as the command loop calls it.
double TimedAutoRun(HeadlessBackend& keys) {
  keys.Push(kRight);
  keys.Push(kEnter);
  Clock::time_point t = Clock::now();
  PrintRun();
  return Seconds(t);
}

// A real cat of the file `in` into `out`, start-up included.
double TimedCat(const char* in, const char* out) {
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_addopen(&a, STDOUT_FILENO, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char cat[] = "cat";
  std::string arg = in;
  char* argv[] = {cat, arg.data(), nullptr};
  Clock::time_point t = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cat", &a, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double s = Seconds(t);
  posix_spawn_file_actions_destroy(&a);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// What cat does, without a process: read the file and write it out.
double TimedCopy(const char* in, const char* out) {
  Clock::time_point t = Clock::now();
  int from = open(in, O_RDONLY | O_CLOEXEC);
  int to = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  static char buf[128 * 1024];
  ssize_t n = 0;
  while (from >= 0 && to >= 0 && (n = read(from, buf, sizeof buf)) > 0)
    if (write(to, buf, static_cast<std::size_t>(n)) != n) n = -1;
  if (from >= 0) close(from);
  if (to >= 0) close(to);
  return n == 0 ? Seconds(t) : -1;
}

std::string Slurp(const char* path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

int Run() {
  HeadlessBackend keys;
  keys.idle_polls_per_key = 0;
  SetBackend(&keys);
  WriteBenchList("BENCH.LST", kLabels);
  List().ListName = "BENCH";
  OpenList();
  ApplyGraphicMode(1);
  List().settings.NextLabel = 5;

  double best_file = 1e9, best_cat = 1e9, best_start = 1e9, best_copy = 1e9;
  std::uintmax_t size = 0;
  std::ofstream("EMPTY.PRN");
  for (int round = 0; round < kRounds; ++round) {
    std::filesystem::remove("OUT.PRN");
    SetPrinterChannel(std::make_unique<FileChannel>("OUT.PRN"));
    best_file = std::min(best_file, TimedAutoRun(keys));
    ClosePrinter();
    size = std::filesystem::file_size("OUT.PRN");
    double cat = TimedCat("OUT.PRN", "CAT.PRN"), start = TimedCat("EMPTY.PRN", "CAT0.PRN");
    double copy = TimedCopy("OUT.PRN", "COPY.PRN");
    if (cat < 0 || start < 0 || copy < 0 || Slurp("CAT.PRN") != Slurp("OUT.PRN")) {
      std::printf("cat of the bytes failed\n");
      return 1;
    }
    best_cat = std::min(best_cat, cat);
    best_start = std::min(best_start, start);
    best_copy = std::min(best_copy, copy);
  }
  std::printf("bytes of one run: %ju (%d labels with pictures)\n", size, kLabels);
  std::printf("cat of the bytes (a process):  %6.2f ms   of which start-up (cat of an empty file) %.2f ms\n",
              best_cat * 1e3, best_start * 1e3);
  std::printf("the same copy in this process: %6.2f ms\n", best_copy * 1e3);
  std::printf("auto print to a file:          %6.2f ms   ratio %.1fx to cat, %.1fx to the copy in this process"
              " (target within 10x)\n",
              best_file * 1e3, best_file / best_cat, best_file / best_copy);

  int master = -1, slave = -1;
  char name[256];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::printf("auto print to a pseudo-device: no pseudo-terminal\n");
    return 0;
  }
  std::atomic<std::uintmax_t> drained{0};
  std::thread drain([&] {
    char buf[65536];
    ssize_t n;
    while ((n = read(master, buf, sizeof buf)) > 0) drained += static_cast<std::uintmax_t>(n);
  });
  SetPrinterChannel(std::make_unique<DeviceChannel>(name));
  double device = TimedAutoRun(keys);
  ClosePrinter();
  close(slave);
  while (drained < size) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  close(master);
  drain.join();
  std::printf("auto print to a pseudo-device: %6.2f ms   ratio %.1fx to cat (held and written in pieces, %ju bytes)\n",
              device * 1e3, device / best_cat, drained.load());
  CloseList();
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
