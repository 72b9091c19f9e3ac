// morvek started on a list of 10, 100 and 1000 labels with F10 and Y typed
// ahead, on a pseudo-terminal of 80x25, until it has ended and all it wrote
// is read; against cat of the same list to the same kind of pseudo-terminal,
// measured in the same run (median of kRounds). The list's settings ask for
// no setup screen, so the run goes straight to the drawn editor.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_list.h"
#include "bench/keys.h"
#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/temp_dir.h"

namespace morv {
namespace {

using namespace keys;

constexpr int kSizes[] = {10, 100, 1000};
constexpr int kRounds = 15;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  setenv("MORVEK_PRINTER", "file:/dev/null", 1);
  std::printf("morvek start to the drawn editor and quit (F10 Y typed ahead), against cat of the list,\n"
              "both to a pseudo-terminal:\n");
  double last = 0, first = 0, ratio = 0;
  for (int labels : kSizes) {
    WriteBenchList("MORVEK.LST", labels);
    std::vector<double> morvek_s, cat_s;
    std::size_t morvek_bytes = 0, cat_bytes = 0;
    for (int round = 0; round < kRounds; ++round) {
      ProcessRun m = RunOnPty({MORVEK_BIN}, std::string(kF10) + "Y");
      ProcessRun c = RunOnPty({"/bin/cat", "MORVEK.LST"}, "");
      // The editor was there to quit from, with no setup screen before it.
      if (!m.ok || !c.ok || m.output.find("Are you Sure ?") == std::string::npos ||
          m.output.find("Change Anything") != std::string::npos) {
        std::printf("morvek start-up: a run failed\n");
        return 1;
      }
      morvek_s.push_back(m.seconds);
      cat_s.push_back(c.seconds);
      morvek_bytes = m.output.size();
      cat_bytes = c.output.size();
    }
    double m = Median(morvek_s), c = Median(cat_s);
    std::printf("  %4d labels: morvek %6.2f ms (%zu bytes out), cat %6.2f ms (%zu bytes)\n", labels, m * 1e3,
                morvek_bytes, c * 1e3, cat_bytes);
    if (labels == kSizes[1]) first = m;
    last = m;
    ratio = m / c;
  }
  Figure("start at 1000 labels, to cat of the list", ratio, "x", 3);
  Growth("start, growth from 100 to 1000 labels", kSizes[1], first, kSizes[2], last);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
