// Programs timed against their references in the same run: the commands
// run in turn, round after round, so that a slow moment of the machine falls
// on all of them alike; each gives its median, fastest and slowest run.
//
//   Timed cat{"cat of the 10-label list", {.args = {"cat", "TEN.LST"}, .pty = true}};
//   Timed ed{"morvek start -> quit", {.args = {Program("morvek")}, .pty = true, ...}};
//   if (!Alternate({&cat, &ed}, 11)) return 1;
//   Row(ed.what, ed.Seconds(), &cat);    // its times, and as a ratio to cat's median
//   Figure("start -> quit, to cat", ed.Seconds().median / cat.Seconds().median, "x", 3);
#pragma once
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/process_run.h"

namespace morv {

struct Spread {
  double median = 0, min = 0, max = 0;  // seconds
};

inline Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {};
  return {v[v.size() / 2], v.front(), v.back()};
}

struct Timed {
  std::string what;
  Command command;
  std::function<bool()> before = {};  // untimed, before each run; false when it cannot be made
  std::function<bool(const ProcessRun&)> check = {};  // false when the run did not do its work
  std::vector<double> seconds = {};  // one a round
  std::vector<std::vector<double>> seen = {};  // [text of keys_after][round]

  Spread Seconds() const { return SpreadOf(seconds); }
  // Until the text of step `k` of keys_after came.
  Spread Seen(std::size_t k) const { return SpreadOf(seen.at(k)); }
  // From the text of step `a` to that of step `b`.
  Spread Between(std::size_t a, std::size_t b) const {
    std::vector<double> d;
    for (std::size_t r = 0; r < seen.at(b).size(); ++r) d.push_back(seen[b][r] - seen.at(a)[r]);
    return SpreadOf(d);
  }
};

// False, with a line saying which, when a run failed.
inline bool Alternate(std::initializer_list<Timed*> timed, int rounds) {
  for (int round = 0; round < rounds; ++round)
    for (Timed* t : timed) {
      ProcessRun run;
      if (!t->before || t->before()) run = RunProgram(t->command);
      if (!run.ok || (t->check && !t->check(run))) {
        std::printf("  %s: the run failed (%s)\n", t->what.c_str(), run.ok ? "it did not do its work" : "its exit");
        return false;
      }
      t->seconds.push_back(run.seconds);
      t->seen.resize(run.seen.size());
      for (std::size_t k = 0; k < run.seen.size(); ++k) t->seen[k].push_back(run.seen[k]);
    }
  return true;
}

// "what  12.30 ms (11.90-13.40)", and its median as a ratio to the reference's.
inline void Row(const std::string& what, const Spread& s, const Timed* reference = nullptr) {
  std::printf("    %-46s %8.2f ms (%.2f-%.2f)", what.c_str(), s.median * 1e3, s.min * 1e3, s.max * 1e3);
  if (reference)
    std::printf("  %6.2fx %s", s.median / reference->Seconds().median, reference->what.c_str());
  std::printf("\n");
}

}  // namespace morv
