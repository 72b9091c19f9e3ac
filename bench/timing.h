// Programs timed against their references in the same run: the commands
// run in turn, round after round (the order turned about every other
// round), so that a slow moment of the machine falls on all of them alike; each gives its median, the middle half of its runs
// and its fastest and slowest, and a figure is the median of the ratios
// round by round.
//
//   Timed cat{"cat of the 10-label list", {.args = {"cat", "TEN.LST"}, .pty = true}};
//   Timed ed{"morvek start -> quit", {.args = {Program("morvek")}, .pty = true, ...}};
//   if (!Alternate({&cat, &ed}, 21)) return 1;
//   Row(ed.what, ed.seconds, cat);       // its times, and as a ratio to cat's, round by round
//   Figure("start -> quit, to cat", Ratios(ed.seconds, cat.seconds), "x", 3);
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
  double median = 0, q1 = 0, q3 = 0, min = 0, max = 0;
};

// The median, the quartiles (the middle half lies between them) and the ends.
inline Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {};
  const std::size_t n = v.size();
  return {v[n / 2], v[n / 4], v[n - 1 - n / 4], v.front(), v.back()};
}

// Round by round, a's over b's: a slow moment of the machine falls on both
// of a pair alike.
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) r.push_back(a[k] / b[k]);
  return r;
}

struct Timed {
  std::string what;
  Command command;
  std::function<bool()> before = {};  // untimed, before each run; false when it cannot be made
  std::function<bool(const ProcessRun&)> check = {};  // false when the run did not do its work
  std::vector<double> seconds = {};  // one a round
  std::vector<std::vector<double>> seen = {};  // until each text of keys_after came: [text][round]

  // From the text of step `a` to that of step `b`, a round each.
  std::vector<double> Window(std::size_t a, std::size_t b) const {
    std::vector<double> d;
    for (std::size_t r = 0; r < seen.at(b).size(); ++r) d.push_back(seen[b][r] - seen.at(a)[r]);
    return d;
  }
};

// The commands in turn, in the opposite order every other round: the one
// that runs second meets what the first left (its writes still going to
// the disk), and so each meets it as often. False, with a line saying
// which, when a run failed.
inline bool Alternate(std::initializer_list<Timed*> timed, int rounds) {
  std::vector<Timed*> order(timed);
  for (int round = 0; round < rounds; ++round, std::reverse(order.begin(), order.end()))
    for (Timed* t : order) {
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

// "what  12.30 ms [12.00-12.70] (11.90-13.40)": the median, the middle half
// and the ends; beside a reference, the median of the ratios round by round.
inline void Row(const std::string& what, const std::vector<double>& seconds, const std::string& reference = "",
                const std::vector<double>& reference_seconds = {}) {
  const Spread s = SpreadOf(seconds);
  std::printf("    %-46s %8.2f ms [%.2f-%.2f] (%.2f-%.2f)", what.c_str(), s.median * 1e3, s.q1 * 1e3, s.q3 * 1e3,
              s.min * 1e3, s.max * 1e3);
  if (!reference.empty())
    std::printf("  %6.2fx %s", SpreadOf(Ratios(seconds, reference_seconds)).median, reference.c_str());
  std::printf("\n");
}
inline void Row(const std::string& what, const std::vector<double>& seconds, const Timed& reference) {
  Row(what, seconds, reference.what, reference.seconds);
}

}  // namespace morv
