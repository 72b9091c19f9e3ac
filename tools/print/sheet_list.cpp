/*
 * Writes the sheet templates found for a pattern as a table with aligned columns. A first pass
 * turns each template into strings and keeps the widest of each column; a second pads and writes
 * them, so no row goes out until the widths are known.
 */
#include "tools/print/sheet_list.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/sheets/sheet_lengths.h"
#include "common/sheets/sheet_template.h"

namespace morv {
namespace {

std::string LabelSize(const SheetTemplate& s) {
  if (s.shape == LabelShape::kRound) return InMillimetres(s.label_width) + " mm round";
  return InMillimetres(s.label_width) + " x " + InMillimetres(s.label_height) + " mm" + (s.shape == LabelShape::kEllipse ? " oval" : "");
}

// "3 x 7"; cells of several layouts as the columns and rows they make, or
// their count where they make no grid.
std::string Grid(const SheetTemplate& s) {
  if (s.layouts.size() == 1) return std::to_string(s.layouts[0].across) + " x " + std::to_string(s.layouts[0].down);
  const std::vector<SheetArea> cells = SheetCells(s);
  // Places are in points, 72 to the inch: 36 becomes 12.7 mm and counts as 13. Rounding lets cells
  // a hair apart share a column.
  std::set<long> columns, rows;  // at whole millimetres
  for (const SheetArea& c : cells) {
    columns.insert(std::lround(c.x * 25.4 / 72));
    rows.insert(std::lround(c.y * 25.4 / 72));
  }
  // Staggered cells fail this: two rows of 3, one shifted by half a label, make 6 columns by 2
  // rows, 12 against 6 cells, and give "6 labels".
  if (columns.size() * rows.size() == cells.size())
    return std::to_string(columns.size()) + " x " + std::to_string(rows.size());
  return std::to_string(cells.size()) + " labels";
}

// `width` must not be below the text's length, as the unsigned difference would wrap to a huge
// count.
void Column(std::string& line, const std::string& text, std::size_t width) {
  line += text + std::string(width - text.size(), ' ') + "  ";
}

}  // namespace

int ListSheetTemplates(std::string_view pattern, std::ostream& out, std::ostream& err) {
  std::vector<std::string> problems;
  const std::vector<SheetTemplate> sheets = ListSheets(pattern, problems);
  for (const std::string& p : problems) err << "morvprint: " << p << "\n";
  struct Row {
    std::string name, paper, size, grid;
    // Points into `sheets`, which must outlive the rows.
    const std::string* description;
  };
  std::vector<Row> rows;
  std::size_t widths[4] = {};
  for (const SheetTemplate& s : sheets) {
    rows.push_back({s.Name(), s.paper, LabelSize(s), Grid(s), &s.description});
    const Row& r = rows.back();
    for (auto [w, text] : {std::pair{&widths[0], &r.name}, {&widths[1], &r.paper}, {&widths[2], &r.size},
                           {&widths[3], &r.grid}})
      *w = std::max(*w, text->size());
  }
  for (const Row& r : rows) {
    std::string line;
    Column(line, r.name, widths[0]);
    Column(line, r.paper, widths[1]);
    Column(line, r.size, widths[2]);
    Column(line, r.grid, widths[3]);
    line += *r.description;
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << "\n";
  }
  // A problem with one template does not fail the listing as long as another gives a row.
  if (!rows.empty()) return 0;
  if (problems.empty()) err << "morvprint: no sheet template's name holds \"" << pattern << "\"\n";
  return 1;
}

}  // namespace morv
