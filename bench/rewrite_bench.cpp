// The three list rewrites against copying the same list and syncing the
// copy with dd (in pieces of 64 KiB, the size the rewrites write in),
// measured in the same run, best of kRounds: morvtidy's sort of 10, 100 and
// 1000 labels, morvstep on 7.x lists of 1001 records (the least it takes)
// and of 16,001, morvlift on a 6.x list (always 500 labels). The rewrites
// run in this process; dd's start-up (dd of an empty file) is shown beside.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/process_run.h"
#include "bench/rewrite_lists.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "common/list/list_file.h"
#include "common/platform/headless.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "convert/console_out.h"
#include "convert/lift.h"
#include "convert/step.h"
#include "maintenance/tidy_main.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

constexpr int kRounds = 20;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// dd of `in` to `out`, synced, start-up included; -1 when it failed.
double TimedDd(const std::string& in, const std::string& out) {
  ProcessRun dd = RunProcess({"dd", "if=" + in, "of=" + out, "bs=64K", "conv=fsync", "status=none"});
  return dd.ok ? dd.seconds : -1;
}

struct Rewrite {
  const char* what;
  std::string list;  // the bytes of the list before the rewrite
  std::function<int()> run;
  std::size_t new_size;
  bool target;  // a figure with the target, not only a size for the growth
};

int RunBench() {
  HeadlessBackend keys;
  keys.idle_polls_per_key = 0;
  SetBackend(&keys);
  std::ostringstream shown;
  ConsoleOut out(shown, false);
  auto tidy = [&] {
    ResetToolkit();
    ResetTidy();
    keys.Type("y");  // only a sort
    return morv::Run({"morvtidy", "BENCH.LST"});
  };
  auto step = [&] { return RunStep({"BENCH.LST"}, out); };
  const std::size_t record = kRecordSize;
  Rewrite rewrites[] = {
      {"morvtidy, sort of 10 labels", TidyList(10), tidy, 11 * record, false},
      {"morvtidy, sort of 100 labels", TidyList(100), tidy, 101 * record, false},
      {"morvtidy, sort of 1000 labels", TidyList(1000), tidy, 1001 * record, true},
      {"morvstep, 7.x list of 1001 records", V7List(1001), step, 1001 * record, true},
      {"morvstep, 7.x list of 16001 records", V7List(16001), step, 16001 * record, true},
      {"morvlift, 6.x list (500 labels)", V6List(), [&] { return RunLift({"BENCH"}, out); }, kV7ListSize, true},
  };
  WriteFile("EMPTY", "");
  double start = 1e9;
  for (int round = 0; round < kRounds; ++round) start = std::min(start, TimedDd("EMPTY", "EMPTY.COPY"));
  std::printf("List rewrites against dd conv=fsync of the list (dd's start-up %.2f ms):\n", start * 1e3);
  std::vector<double> took;
  for (const Rewrite& r : rewrites) {
    WriteFile("SOURCE.LST", r.list);
    double best = 1e9, best_dd = 1e9;
    for (int round = 0; round < kRounds; ++round) {
      WriteFile("BENCH.LST", r.list);
      Clock::time_point t = Clock::now();
      int rc = r.run();
      double s = Seconds(t);
      double dd = TimedDd("SOURCE.LST", "COPY.LST");
      if (rc != 0 || dd < 0 || std::filesystem::file_size("BENCH.LST") != r.new_size) {
        std::printf("%s: the run failed\n", r.what);
        return 1;
      }
      best = std::min(best, s);
      best_dd = std::min(best_dd, dd);
    }
    std::printf("  %-38s %7.2f ms, dd of its %8zu bytes %6.2f ms\n", r.what, best * 1e3, r.list.size(), best_dd * 1e3);
    took.push_back(best);
    if (r.target) Figure((std::string(r.what) + ", to dd").c_str(), best / best_dd, "x", 3);
  }
  Growth("morvtidy sort, growth from 100 to 1000 labels", 100, took[1], 1000, took[2]);
  Growth("morvstep, growth from 1001 to 16001 records", 1001, took[3], 16001, took[4]);
  std::printf("  (morvlift takes a 6.x list of exactly 500 labels: it has no size to grow)\n");
  SetBackend(nullptr);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::RunBench); }
