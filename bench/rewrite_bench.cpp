// The three list rewrites as processes on a pseudo-terminal, where they
// draw, against dd copying the same list into a new file and syncing it (in
// pieces of 64 KiB, the size the rewrites write in), round by round:
// morvtidy's sort of 10, 100 and 1000 labels ("y" once it asks whether only
// to sort), morvstep on 7.x lists of 1001 records (the least it takes) and
// of 16,001, morvlift on a 6.x list (always 500 labels). Before each run,
// untimed, the list is written anew and dd's copy removed: each writes a
// file of its own, as a rewrite does.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/rewrite_lists.h"
#include "bench/temp_dir.h"
#include "bench/timing.h"
#include "common/list/list_file.h"
#include "convert/v7_record.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 15;

struct Rewrite {
  const char* what;
  std::string list;  // the bytes of the list before the rewrite
  Command command;   // the program rewriting LIST.LST
  std::uintmax_t new_size;
  bool target;  // a figure with the target, not only a size for the growth
};

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  return static_cast<bool>(f << bytes);
}

int Run() {
  setenv("TERM", "xterm-256color", 1);
  const std::size_t record = kRecordSize;
  const Command tidy{.args = {Program("morvtidy"), "LIST.LST"}, .pty = true,
                     .keys_after = {{"ONLY to a Sort", "y"}}};
  const Command step{.args = {Program("morvstep"), "LIST.LST"}, .pty = true};
  const Command lift{.args = {Program("morvlift"), "LIST"}, .pty = true};
  const Rewrite rewrites[] = {
      {"morvtidy, sort of 10 labels", TidyList(10), tidy, 11 * record, false},
      {"morvtidy, sort of 100 labels", TidyList(100), tidy, 101 * record, false},
      {"morvtidy, sort of 1000 labels", TidyList(1000), tidy, 1001 * record, true},
      {"morvstep, 7.x list of 1001 records", V7List(1001), step, 1001 * record, true},
      {"morvstep, 7.x list of 16001 records", V7List(16001), step, 16001 * record, true},
      {"morvlift, 6.x list (500 labels)", V6List(), lift, kV7ListSize, true},
  };
  std::printf("List rewrites on a pseudo-terminal against dd conv=fsync of the list to a new file\n"
              "(median [middle half] (fastest-slowest) of %d rounds, ratios round by round):\n", kRounds);
  std::vector<std::vector<double>> took;
  for (const Rewrite& r : rewrites) {
    if (!WriteFile("SOURCE.LST", r.list)) return 1;
    Timed rewrite{r.what, r.command};
    rewrite.before = [&] { return WriteFile("LIST.LST", r.list); };
    rewrite.check = [&](const ProcessRun&) { return fs::file_size("LIST.LST") == r.new_size; };
    Timed dd{"dd of the list", {.args = {"dd", "if=SOURCE.LST", "of=COPY.LST", "bs=64K", "conv=fsync", "status=none"}}};
    dd.before = [] { return !fs::exists("COPY.LST") || fs::remove("COPY.LST"); };
    if (!Alternate({&rewrite, &dd}, kRounds)) return 1;
    std::printf("  %s, %zu bytes:\n", r.what, r.list.size());
    Row(r.what, rewrite.seconds, dd);
    Row(dd.what, dd.seconds);
    took.push_back(rewrite.seconds);
    if (r.target) Figure((std::string(r.what) + ", to dd").c_str(), Ratios(rewrite.seconds, dd.seconds), "x", 3);
  }
  Growth("morvtidy sort, growth from 100 to 1000 labels", 100, took[1], 1000, took[2]);
  Growth("morvstep, growth from 1001 to 16001 records", 1001, took[3], 16001, took[4]);
  std::printf("  (morvlift takes a 6.x list of exactly 500 labels: it has no size to grow)\n");
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
