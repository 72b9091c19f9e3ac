// How the benchmarks print a figure: its value beside its target, and
// whether the target is met. Each figure is also written as a line to the
// file MORV_BENCH_FIGURES names, for bench/run.sh's summary line.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace morv {

namespace report {

inline void Line(const char* what, double value, const char* unit, double target, bool met, const char* said) {
  std::printf("  %-58s %9.2f %-5s target <= %-6g %s\n", what, value, unit, target, said);
  const char* figures = std::getenv("MORV_BENCH_FIGURES");
  if (!figures) return;
  if (std::FILE* f = std::fopen(figures, "a")) {
    std::fprintf(f, "%s\t%s %.2f %s (target <= %g)\n", met ? "met" : "MISSED", what, value, unit, target);
    std::fclose(f);
  }
}

}  // namespace report

// A figure that must stay at or below `target`.
inline void Figure(const char* what, double value, const char* unit, double target) {
  const bool met = value <= target;
  report::Line(what, value, unit, target, met, met ? "met" : "MISSED");
}

// How a cost grows from size `a` to size `b`: k in cost ~ size^k. 1 is
// linear, 2 quadratic; below 1 a fixed part (the start) still counts.
inline void Growth(const char* what, double size_a, double cost_a, double size_b, double cost_b) {
  const double k = std::log(cost_b / cost_a) / std::log(size_b / size_a);
  report::Line(what, k, "k", 1.1, k <= 1.1, k <= 1.1 ? "met (linear)" : "MISSED");
}

}  // namespace morv
