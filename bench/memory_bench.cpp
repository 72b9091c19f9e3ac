// The most memory each program holds (its peak resident set, libraries
// included; the kernel counts the process it was started from before its
// exec as well, so this one stays small) on the largest work of the
// benchmarks: morvek printing 1000
// labels with pictures (to a file, and as PDF pages), morvtidy sorting 1000
// labels, morvstep on 16,001 records, morvlift, morvcsv exporting and
// importing 1000 labels, morvpic making pictures of a logo and of a photo's
// size, morvview writing the 1000 labels and showing them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/auto_print.h"
#include "bench/bench_list.h"
#include "bench/keys.h"
#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/rewrite_lists.h"
#include "bench/temp_dir.h"
#include "tests/terminal/pty_session.h"

namespace morv {
namespace {

using namespace keys;

constexpr int kRuns = 3;

template <typename Make>
bool RunInChild(Make make) {
  pid_t pid = fork();
  if (pid == 0) {
    make();
    _exit(0);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peak resident set of the running process `pid` (its VmHWM), in KiB.
long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// A black and white image of `width` x `height` (binary PBM): a ring.
void WritePbm(const char* path, int width, int height) {
  std::ofstream f(path, std::ios::binary);
  f << "P4\n" << width << " " << height << "\n";
  const int stride = (width + 7) / 8;
  std::vector<char> row(static_cast<std::size_t>(stride));
  for (int y = 0; y < height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < width; ++x) {
      const long dx = 2L * x - width, dy = 2L * y - height, r2 = (dx * dx + dy * dy) * 4;
      const long h2 = static_cast<long>(height) * height;
      if (r2 < 3 * h2 && r2 > h2) row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    f.write(row.data(), stride);
  }
}

struct Case {
  const char* what;
  std::vector<std::string> setup;  // what goes before, as a program of its own
  Command command;
  std::vector<std::string> writes = {};  // removed before each run: printer targets add to a file
};

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  setenv("MORVEK_PRINTER", "file:/dev/null", 1);
  auto program = [](std::initializer_list<std::string> args) { return Command{.args = args, .out = "OUT.TXT"}; };
  // Made by a child, so this process stays as small as it started.
  if (!RunInChild([] {
        std::ofstream("TIDY.LST", std::ios::binary) << TidyList(1000);
        std::ofstream("STEP.LST", std::ios::binary) << V7List(16001);
        std::ofstream("LIFT.LST", std::ios::binary) << V6List();
        WriteBenchList("MORVEK.LST", 1000);
        WritePbm("LOGO.PBM", 1000, 600);
        WritePbm("PHOTO.PBM", 4000, 3000);
      })) {
    std::printf("the lists could not be made\n");
    return 1;
  }
  const Case cases[] = {
      {"morvek, Auto print of 1000 labels to a file", {}, AutoPrint("file:OUT.PRN", 1000), {"OUT.PRN"}},
      {"morvek, Auto print of 1000 labels as PDF", {}, AutoPrint("pdf:OUT.PDF", 1000), {"OUT.PDF"}},
      {"morvtidy, sort of 1000 labels", {},
       {.args = {Program("morvtidy"), "TIDY.LST"}, .pty = true, .keys_after = {{"ONLY to a Sort", "y"}}}},
      {"morvstep, 16001 records", {}, program({Program("morvstep"), "STEP.LST"})},
      {"morvlift, 500 labels", {}, program({Program("morvlift"), "LIFT"})},
      {"morvcsv export of 1000 labels", {}, program({Program("morvcsv"), "export", "MORVEK"})},
      {"morvcsv import of 1000 labels",
       {Program("morvcsv"), "export", "MORVEK"},
       program({Program("morvcsv"), "import", "--replace", "MORVEK", "OUT.CSV"})},
      {"morvpic add of a 1000 x 600 image", {}, program({Program("morvpic"), "add", "PICS", "LOGO.PBM"})},
      {"morvpic add of a 4000 x 3000 image", {}, program({Program("morvpic"), "add", "PICS", "PHOTO.PBM"})},
      {"morvview --png of 1000 labels", {}, program({Program("morvview"), "--png", "OUT.PNG", "OUT.PRN"})},
      {"morvview --pdf of 1000 labels", {}, program({Program("morvview"), "--pdf", "VIEW.PDF", "OUT.PRN"}), {"VIEW.PDF"}},
  };
  std::printf("Peak memory of each program (resident set, libraries included; median [middle half] of %d runs):\n",
              kRuns);
  for (const Case& c : cases) {
    std::vector<double> mb;
    for (int r = 0; r < kRuns; ++r) {
      for (const std::string& file : c.writes) std::filesystem::remove(file);
      if (!c.setup.empty() && !RunProgram({.args = c.setup, .out = "OUT.CSV"}).ok) {
        std::printf("  %s: what goes before failed\n", c.what);
        return 1;
      }
      ProcessRun run = RunProgram(c.command);
      if (!run.ok) {
        std::printf("  %s: the run failed\n", c.what);
        return 1;
      }
      mb.push_back(run.peak_kb / 1024.0);
    }
    Figure(c.what, mb, "MB", 16);
  }
  // morvview's terminal view drops keys typed ahead: it is asked for its
  // peak while it shows the last of the labels.
  std::vector<double> view_mb;
  for (int r = 0; r < kRuns; ++r) {
    PtySession view("exec " + Program("morvview") + " OUT.PRN",
                    PtyOptions{.dir = std::filesystem::current_path().string()});
    view.WaitFor("label 1 of 1000");
    view.Send(kEnd);
    if (view.WaitFor("label 1000 of 1000") == std::string::npos) {
      std::printf("  morvview in the terminal: the last label never came\n");
      return 1;
    }
    view_mb.push_back(PeakKb(view.pid()) / 1024.0);
    view.Send("q");
    view.WaitExit();
  }
  Figure("morvview of 1000 labels in the terminal", view_mb, "MB", 16);
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  std::printf("  (this benchmark, which each program starts from: %.2f MB)\n", self.ru_maxrss / 1024.0);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
