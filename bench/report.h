// How the benchmarks print a figure: its value beside its target, whether
// the target is met, and how sure that is. A figure measured again and again
// (a ratio round by round, a time, a size) is their median, given with the
// middle half of them; where that spread reaches across the target, the
// figure says so: the machine's noise, not the program, may have decided
// it. Each figure is also written as a line to the file MORV_BENCH_FIGURES
// names, for bench/run.sh's summary line.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/timing.h"

namespace morv {

namespace report {

// The verdict: "met", "MISSED", and " within its spread" where the middle
// half of the values reaches across the target.
inline void Line(const char* what, const Spread& s, const char* unit, double target, const char* kind = "") {
  const bool met = s.median <= target;
  const bool unsure = s.q1 <= target && target < s.q3;
  const char* verdict = met ? (unsure ? "met, within its spread" : "met") : (unsure ? "MISSED, within its spread" : "MISSED");
  std::printf("  %-58s %8.2f %-3s [%.2f-%.2f] target <= %-5g %s%s\n", what, s.median, unit, s.q1, s.q3, target,
              verdict, kind);
  const char* figures = std::getenv("MORV_BENCH_FIGURES");
  if (!figures) return;
  if (std::FILE* f = std::fopen(figures, "a")) {
    std::fprintf(f, "%s\t%s %.2f %s [%.2f-%.2f] (target <= %g)\n", met ? (unsure ? "met~" : "met") : (unsure ? "MISSED~" : "MISSED"),
                 what, s.median, unit, s.q1, s.q3, target);
    std::fclose(f);
  }
}

}  // namespace report

// A figure that must stay at or below `target`: the median of `values`.
inline void Figure(const char* what, const std::vector<double>& values, const char* unit, double target) {
  report::Line(what, SpreadOf(values), unit, target);
}

// A count that has no spread (pictures refused).
inline void Count(const char* what, double value, double target) {
  report::Line(what, Spread{value, value, value, value, value}, "", target);
}

// How a cost grows from size `a` to size `b`, round by round: k in cost ~
// size^k. 1 is linear, 2 quadratic; below 1 a fixed part (the start) still
// counts.
inline void Growth(const char* what, double size_a, const std::vector<double>& cost_a, double size_b,
                   const std::vector<double>& cost_b) {
  std::vector<double> k;
  for (double r : Ratios(cost_b, cost_a)) k.push_back(std::log(r) / std::log(size_b / size_a));
  report::Line(what, SpreadOf(k), "k", 1.1, " (1 is linear)");
}

}  // namespace morv
