// Label sheets for office printers, as the template files of glabels-data
// and the user's own files in their format describe them. Lengths are PDF
// points (1/72 inch), the page's origin at its top left, y downwards.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morv {

struct SheetLayout {           // one <Layout>: nx across, ny down
  int across = 1, down = 1;
  double x0 = 0, y0 = 0;       // the first cell's top left corner on the page
  double dx = 0, dy = 0;       // from one cell to the next, across and down
};

enum class LabelShape { kRectangle, kRound, kEllipse };

struct SheetArea {
  double x = 0, y = 0, width = 0, height = 0;
};

struct SheetTemplate {
  std::string brand, part, description;
  std::string paper;                         // the paper's id as the file gives it: "A4", "US-Letter", "Other"
  double paper_width = 0, paper_height = 0;
  LabelShape shape = LabelShape::kRectangle;
  double label_width = 0, label_height = 0;  // the label's outline (a round one: its diameter both ways)
  double corner_radius = 0;                  // a rectangle's round corners (outlines)
  double markup_margin = 0;                  // what the label keeps free at its edge
  std::vector<SheetLayout> layouts;
  std::string equivalent_of;                 // the template this one is the same as ("" when none)

  std::string Name() const;                  // "Avery L7160": brand, a space, part
};

// Template files give their figures rounded: cells this close (half a
// millimetre) are of one row or at one place.
constexpr double kSheetSlack = 72 / 25.4 / 2;

// Every cell of one sheet, in the order labels fill them: across, then down
// (the cells of all layouts by row from the top, then from the left); two
// layouts that put a cell at the same place give it once.
std::vector<SheetArea> SheetCells(const SheetTemplate& sheet);  // each the label's outline box on the page

// Where inside a cell (relative to its top left) a label may be printed:
// inside the markup margin; for round and elliptical labels the largest
// rectangle inside the shape, then the margin.
SheetArea PrintableArea(const SheetTemplate& sheet);

// "BRAND PART" in any letter case; an equivalent resolves to its template
// (kept under its own name, `equivalent_of` naming the template).
// False with the reason (unknown name, with close names; a CD or a cell that
// cannot hold a label refused by name and why; no template files: which
// package brings them).
bool FindSheet(std::string_view name, SheetTemplate& sheet, std::string& why);

// The templates whose name holds PATTERN (any letter case; all for empty),
// sorted by name; those that cannot take labels are left out.
std::vector<SheetTemplate> ListSheets(std::string_view pattern);
// The same, with what made a template file unreadable, one line each.
std::vector<SheetTemplate> ListSheets(std::string_view pattern, std::vector<std::string>& problems);

}  // namespace morv
