// Auto print of lists of 10, 100 and 1000 labels, every label with a
// picture, against cat of the same bytes measured in the same run (best of
// kRounds): to a file target, and at 1000 labels to a pseudo-terminal as the
// device (both always ready: bytes held, written in pieces), there against
// cat of the bytes to the same kind of pseudo-terminal.
// The print runs inside this process, so beside the cat process (start-up
// included) the bench shows cat's own work: cat of an empty file gives its
// start-up, and a read and write loop of the same file in this process.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/bench_list.h"
#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "common/platform/backend.h"
#include "common/platform/headless.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/print_runs.h"
#include "common/printer/device_channel.h"
#include "common/printer/file_channel.h"
#include "common/printer/printer_port.h"

namespace morv {
namespace {

constexpr int kSizes[] = {10, 100, 1000};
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

void OpenBenchList(int labels) {
  WriteBenchList("BENCH.LST", labels);
  List().ListName = "BENCH";
  OpenList();
  ApplyGraphicMode(1);
  List().settings.NextLabel = 5;
}

// The print to a pseudo-terminal as the device, and cat of the same bytes
// to another; -1 when there is no pseudo-terminal.
double TimedDeviceRun(HeadlessBackend& keys, std::uintmax_t size) {
  int master = -1, slave = -1;
  char name[256];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return -1;
  std::atomic<std::uintmax_t> drained{0};
  std::thread drain([&] {
    char buf[65536];
    ssize_t n;
    while ((n = read(master, buf, sizeof buf)) > 0) drained += static_cast<std::uintmax_t>(n);
  });
  SetPrinterChannel(std::make_unique<DeviceChannel>(name));
  Clock::time_point t = Clock::now();
  TimedAutoRun(keys);
  ClosePrinter();
  close(slave);
  while (drained < size) std::this_thread::sleep_for(std::chrono::microseconds(100));
  double s = Seconds(t);
  close(master);
  drain.join();
  return s;
}

int Run() {
  HeadlessBackend keys;
  keys.idle_polls_per_key = 0;
  SetBackend(&keys);
  std::ofstream("EMPTY.PRN");
  std::printf("Auto print of labels with pictures to a file, against cat of the same bytes:\n");
  double at100 = 0, at1000 = 0, best_cat = 0;
  std::uintmax_t size = 0;
  for (int labels : kSizes) {
    OpenBenchList(labels);
    double best_file = 1e9, cat = 1e9, start = 1e9, copy = 1e9;
    for (int round = 0; round < kRounds; ++round) {
      std::filesystem::remove("OUT.PRN");
      SetPrinterChannel(std::make_unique<FileChannel>("OUT.PRN"));
      best_file = std::min(best_file, TimedAutoRun(keys));
      ClosePrinter();
      ProcessRun c = RunProcess({"cat", "OUT.PRN"}, "CAT.PRN"), c0 = RunProcess({"cat", "EMPTY.PRN"}, "CAT0.PRN");
      double in_process = TimedCopy("OUT.PRN", "COPY.PRN");
      if (!c.ok || !c0.ok || in_process < 0 || Slurp("CAT.PRN") != Slurp("OUT.PRN")) {
        std::printf("cat of the bytes failed\n");
        return 1;
      }
      cat = std::min(cat, c.seconds);
      start = std::min(start, c0.seconds);
      copy = std::min(copy, in_process);
    }
    size = std::filesystem::file_size("OUT.PRN");
    std::printf("  %4d labels, %7ju bytes: print %6.2f ms, cat %5.2f ms (its start-up %.2f ms),"
                " the copy in this process %5.2f ms\n",
                labels, size, best_file * 1e3, cat * 1e3, start * 1e3, copy * 1e3);
    if (labels == kSizes[1]) at100 = best_file;
    at1000 = best_file;
    best_cat = cat;
    if (labels != kSizes[2]) CloseList();
  }
  Figure("print of 1000 labels to a file, to cat", at1000 / best_cat, "x", 10);
  Growth("print, growth from 100 to 1000 labels", kSizes[1], at100, kSizes[2], at1000);

  std::printf("Auto print of 1000 labels to a pseudo-terminal as the device, against cat of the bytes to one:\n");
  double device = 1e9, cat_pty = 1e9;
  for (int round = 0; round < 5; ++round) {
    double d = TimedDeviceRun(keys, size);
    ProcessRun c = RunOnPty({"/bin/cat", "OUT.PRN"}, "");
    if (d < 0 || !c.ok || c.output.size() != size) {
      std::printf("  no pseudo-terminal to print to\n");
      return 0;
    }
    device = std::min(device, d);
    cat_pty = std::min(cat_pty, c.seconds);
  }
  std::printf("  print %6.2f ms, cat %6.2f ms\n", device * 1e3, cat_pty * 1e3);
  Figure("print of 1000 labels to a pseudo-terminal, to cat", device / cat_pty, "x", 10);
  CloseList();
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
