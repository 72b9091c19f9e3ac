// Paper as a 9-pin dot-matrix printer leaves it: dots 1/120 inch apart
// across (a double-density bit image), 1/72 inch down (the pins).
#pragma once
#include <cstdint>
#include <vector>

namespace morv {

constexpr int kDotsAcross = 120;  // per inch
constexpr int kDotsDown = 72;     // per inch
constexpr int kPins = 9;
// The head travels 8 inches; nothing is printed beyond.
constexpr int kCarriageDots = 8 * kDotsAcross;

// One column the head struck: bit p of `pins` is a dot p rows below the top pin.
struct DotColumn {
  uint16_t x;
  uint16_t pins;
};

// What the head struck while the paper stood at `y` (rows from its start).
struct HeadRow {
  int64_t y;
  std::vector<DotColumn> columns;
};

struct Paper {
  std::vector<HeadRow> rows;        // in the order of y
  std::vector<int64_t> label_tops;  // where each label begins, the first at 0
  int64_t end = 0;                  // where the paper stands after the last code
  int width = 0;                    // the furthest column the head reached
  int skipped = 0;                  // codes the printer does not know
};

}  // namespace morv
