// How the benchmarks print a figure: its value beside its target, and
// whether the target is met.
#pragma once
#include <cmath>
#include <cstdio>

namespace morv {

// A figure that must stay at or below `target`.
inline void Figure(const char* what, double value, const char* unit, double target) {
  std::printf("  %-52s %9.2f %-5s target <= %-6g %s\n", what, value, unit, target,
              value <= target ? "met" : "MISSED");
}

// How a cost grows from size `a` to size `b`: k in cost ~ size^k. 1 is
// linear, 2 quadratic; below 1 a fixed part (the start) still counts.
inline void Growth(const char* what, double size_a, double cost_a, double size_b, double cost_b) {
  double k = std::log(cost_b / cost_a) / std::log(size_b / size_a);
  std::printf("  %-52s %9.2f %-5s target <= %-6g %s\n", what, k, "k", 1.1, k <= 1.1 ? "met (linear)" : "MISSED");
}

}  // namespace morv
