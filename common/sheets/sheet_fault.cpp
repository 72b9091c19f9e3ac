/*
 * Decides whether labels can go on a described sheet and words the first reason they cannot, or
 * gives an empty text. Each check rests on those before it: sizes and the cell count are settled
 * before the cells are laid out, and cells are compared with each other once they are known to lie
 * on the paper. Distances are kept in points and turned into millimetres for the messages.
 */
#include "common/sheets/sheet_fault.h"

#include <algorithm>
#include <cmath>

#include "common/sheets/sheet_lengths.h"

namespace morv {
namespace {

std::string Millimetres(double points) { return InMillimetres(points) + " mm"; }

// How far two cells reach into each other: rectangles by their boxes,
// round and elliptical labels by their shapes. Not above 0 when apart.
double Overlap(const SheetTemplate& sheet, const SheetArea& a, const SheetArea& b) {
  const double w = sheet.label_width, h = sheet.label_height;
  // The smaller of the two shared sides counts: boxes 100 by 50 set 90 apart across share 10 by
  // 50, an overlap of 10.
  if (sheet.shape == LabelShape::kRectangle)
    return std::min(std::min(a.x, b.x) + w - std::max(a.x, b.x), std::min(a.y, b.y) + h - std::max(a.y, b.y));
  // Two ellipses of one size are two circles once the axes are made one.
  const double across = (a.x - b.x) / (w / 2), down = (a.y - b.y) / (h / 2);
  // In units of half an axis, touching shapes are 2 apart. Circles 100 wide with centres 90 apart
  // are at 1.8, so they overlap by 0.2 * 50 = 10 points.
  return (2 - std::hypot(across, down)) * std::min(w, h) / 2;
}

}  // namespace

std::string SheetFault(const SheetTemplate& sheet) {
  // Written as "not above 0" so that a NaN is refused too.
  if (!(sheet.paper_width > 0 && sheet.paper_height > 0)) return "its paper has no size";
  if (!(sheet.label_width > 0 && sheet.label_height > 0)) return "its labels have no size";
  if (sheet.layouts.empty()) return "it places no label";
  // Counted before SheetCells builds anything, and in a wide type, since the product of two ints
  // can overflow an int.
  long long count = 0;
  for (const SheetLayout& l : sheet.layouts) {
    if (l.across < 1 || l.down < 1) return "a layout of it places no label";
    count += static_cast<long long>(l.across) * l.down;
  }
  if (count > kMostCells) return "it has more than " + std::to_string(kMostCells) + " labels on a sheet";
  const SheetArea room = PrintableArea(sheet);
  if (sheet.markup_margin < 0) return "its markup margin is less than nothing";
  if (!(room.width > 0 && room.height > 0))
    return "its markup margin of " + Millimetres(sheet.markup_margin) + " leaves no room on a " +
           Millimetres(sheet.label_width) + " by " + Millimetres(sheet.label_height) + " label";

  const std::vector<SheetArea> cells = SheetCells(sheet);
  struct Edge {
    const char* name;
    double past;
  } worst{"", 0};
  // A cell inside the paper gives negative distances and leaves `worst` at 0. On paper 595 wide, a
  // cell at 500 that is 120 wide stands 25 past the right edge, more than the 14.2 points allowed.
  for (const SheetArea& c : cells) {
    for (const Edge& e : {Edge{"left", -c.x}, Edge{"top", -c.y}, Edge{"right", c.x + c.width - sheet.paper_width},
                          Edge{"bottom", c.y + c.height - sheet.paper_height}})
      if (e.past > worst.past) worst = e;
  }
  if (worst.past > kPastPaper)
    return std::string("its labels stand ") + Millimetres(worst.past) + " past the paper's " + worst.name + " edge";
  // Only cells less than a label's width apart across can overlap.
  std::vector<SheetArea> across = cells;
  // Sorted by x, the inner loop can stop at the first cell a full label width away, as those after
  // it are no nearer.
  std::sort(across.begin(), across.end(), [](const SheetArea& a, const SheetArea& b) { return a.x < b.x; });
  double overlap = 0;
  for (std::size_t i = 0; i < across.size(); ++i)
    for (std::size_t j = i + 1; j < across.size() && across[j].x - across[i].x < sheet.label_width; ++j)
      if (std::fabs(across[j].y - across[i].y) < sheet.label_height)
        overlap = std::max(overlap, Overlap(sheet, across[i], across[j]));
  if (overlap > kOverlap) return "its labels overlap by " + Millimetres(overlap);
  return "";
}

}  // namespace morv
