// The three list rewrites against copying the same list and syncing the
// copy with dd (in pieces of 64 KiB, the size the rewrites write in),
// measured in the same run, best of kRounds: morvtidy's sort of 1000
// labels, morvstep on a full 7.x list, morvlift on a 6.x list. The rewrites
// run in this process; dd's start-up (dd of an empty file) is shown beside.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "bench/temp_dir.h"
#include "common/list_file.h"
#include "common/platform/headless.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "convert/console_out.h"
#include "convert/lift.h"
#include "convert/step.h"
#include "convert/v7_record.h"
#include "maintenance/tidy_main.h"
#include "maintenance/tidy_table.h"

extern char** environ;

namespace morv {
namespace {

constexpr int kRounds = 20;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string Bytes(const LabelRecord& r, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(r.bytes.data()), size);
}

LabelRecord Label(int k) {
  LabelRecord r = BlankRecord();
  r.SetName("LABEL " + std::to_string((k * 7919) % 1000));  // out of order, for the sort
  for (int i = 1; i <= kLineCount; ++i) r.SetLine(i, "Line " + std::to_string(i) + " of label " + std::to_string(k));
  return r;
}

// 1000 labels in 1001 records.
std::string TidyList() {
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  std::string s = Bytes(header, kRecordSize);
  for (int k = 1; k <= kMaxLabels; ++k) s += Bytes(Label(k), kRecordSize);
  return s;
}

std::string V7List() {
  std::string s = Bytes(BlankRecord(), kV7RecordSize);
  for (int k = 1; k < kV7ListRecords; ++k) s += Bytes(Label(k), kV7RecordSize);
  return s;
}

std::string V6List() {
  std::string s;
  for (int k = 1; k <= kV6Labels; ++k) {
    std::string r(kV6RecordSize, ' ');
    std::string name = "LABEL " + std::to_string(k);
    r.replace(0, name.size(), name);
    for (int i = 0; i < kLineCount; ++i) {
      std::size_t block = kV6LineBlock + kV6LineBlockSize * i;
      r[block] = static_cast<char>('1' + i % 4);
      std::string line = "Line " + std::to_string(i + 1);
      r.replace(block + 1, line.size(), line);
    }
    s += r;
  }
  return s;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// dd of `in` to `out`, synced, start-up included.
double TimedDd(const std::string& in, const std::string& out) {
  std::string args[] = {"dd", "if=" + in, "of=" + out, "bs=64K", "conv=fsync", "status=none"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), args[5].data(),
                  nullptr};
  Clock::time_point t = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "dd", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double s = Seconds(t);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

struct Rewrite {
  const char* what;
  std::string list;  // the bytes of the list before the rewrite
  std::function<int()> run;
  std::size_t new_size;
};

int RunBench() {
  HeadlessBackend keys;
  keys.idle_polls_per_key = 0;
  SetBackend(&keys);
  std::ostringstream shown;
  ConsoleOut out(shown, false);
  Rewrite rewrites[] = {
      {"morvtidy, sort of 1000 labels",
       TidyList(),
       [&] {
         ResetToolkit();
         ResetTidy();
         keys.Type("y");
         return morv::Run({"morvtidy", "BENCH.LST"});
       },
       1001u * kRecordSize},
      {"morvstep, full 7.x list", V7List(), [&] { return RunStep({"BENCH.LST"}, out); }, 1001u * kRecordSize},
      {"morvlift, 6.x list", V6List(), [&] { return RunLift({"BENCH"}, out); }, kV7ListSize},
  };
  WriteFile("EMPTY", "");
  double start = 1e9;
  for (int round = 0; round < kRounds; ++round) start = std::min(start, TimedDd("EMPTY", "EMPTY.COPY"));
  std::printf("dd start-up (dd of an empty file): %.2f ms\n", start * 1e3);
  for (const Rewrite& r : rewrites) {
    WriteFile("SOURCE.LST", r.list);
    double best = 1e9, best_dd = 1e9;
    for (int round = 0; round < kRounds; ++round) {
      WriteFile("BENCH.LST", r.list);
      Clock::time_point t = Clock::now();
      int rc = r.run();
      double took = Seconds(t);
      double dd = TimedDd("SOURCE.LST", "COPY.LST");
      if (rc != 0 || dd < 0 || std::filesystem::file_size("BENCH.LST") != r.new_size) {
        std::printf("%s: the run failed\n", r.what);
        return 1;
      }
      best = std::min(best, took);
      best_dd = std::min(best_dd, dd);
    }
    std::printf("%-32s %6.2f ms   dd conv=fsync of the list (%zu bytes) %6.2f ms   ratio %.2fx (target within 3x)\n",
                r.what, best * 1e3, r.list.size(), best_dd * 1e3, best / best_dd);
  }
  SetBackend(nullptr);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::RunBench); }
