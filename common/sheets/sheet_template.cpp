#include "common/sheets/sheet_template.h"

#include <algorithm>
#include <cmath>

namespace morv {

std::string SheetTemplate::Name() const { return brand + " " + part; }

std::vector<SheetArea> SheetCells(const SheetTemplate& sheet) {
  std::vector<SheetArea> all;
  for (const SheetLayout& l : sheet.layouts)
    for (int row = 0; row < l.down; ++row)
      for (int column = 0; column < l.across; ++column)
        all.push_back({l.x0 + column * l.dx, l.y0 + row * l.dy, sheet.label_width, sheet.label_height});
  // Rows from the top, each from the left; figures in the files are rounded,
  // so cells a little higher or lower are still of one row.
  std::stable_sort(all.begin(), all.end(), [](const SheetArea& a, const SheetArea& b) { return a.y < b.y; });
  std::vector<SheetArea> cells;
  for (std::size_t first = 0; first < all.size();) {
    std::size_t end = first;
    while (end < all.size() && all[end].y - all[first].y <= kSheetSlack) ++end;
    std::stable_sort(all.begin() + first, all.begin() + end,
                     [](const SheetArea& a, const SheetArea& b) { return a.x < b.x; });
    const std::size_t row_start = cells.size();
    for (std::size_t i = first; i < end; ++i) {
      const bool again = std::any_of(cells.begin() + row_start, cells.end(), [&](const SheetArea& c) {
        return std::fabs(c.x - all[i].x) <= kSheetSlack && std::fabs(c.y - all[i].y) <= kSheetSlack;
      });
      if (!again) cells.push_back(all[i]);
    }
    first = end;
  }
  return cells;
}

SheetArea PrintableArea(const SheetTemplate& sheet) {
  double width = sheet.label_width, height = sheet.label_height;
  if (sheet.shape != LabelShape::kRectangle) {
    // The largest rectangle inside a circle or an ellipse: its sides 1/√2 of the axes.
    width /= std::sqrt(2.0);
    height /= std::sqrt(2.0);
  }
  const double m = sheet.markup_margin;
  return {(sheet.label_width - width) / 2 + m, (sheet.label_height - height) / 2 + m, width - 2 * m,
          height - 2 * m};
}

}  // namespace morv
