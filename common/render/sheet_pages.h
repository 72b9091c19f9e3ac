// Labels placed on the cells of sheets for office printers: each label's
// printed area (its lines and its picture as on continuous stock, without
// the feed to the next label) at its real size where the cell's printable
// area holds it, else shrunk alike both ways to fit, centred; cells filled
// across, then down, as the sheet's template orders them.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/render/label_drawing.h"
#include "common/render/label_pages.h"
#include "common/render/page_set.h"
#include "common/sheets/sheet_template.h"

namespace morv {

struct SheetPlan {
  SheetTemplate sheet;
  std::size_t first = 1;            // the cell of the first sheet the first label goes to, from 1
  double offset_x = 0, offset_y = 0;  // everything moved right and down, in points
  bool outlines = false;            // the cells drawn, for a test on plain paper
};

// Where a label `width` by `height` points goes in `cell`.
LabelPlace PlaceInCell(const SheetTemplate& sheet, const SheetArea& cell, double width, double height);

// A label to place: page k of `pages`.
struct SheetLabel {
  const LabelPages* pages;
  std::size_t k;
};

// Sheets of labels, one page a sheet: `labels` in turn from cell
// `first_cell` of the first sheet (0 its first cell) on.
class SheetPageSet : public PageSet {
 public:
  // The labels' pages must stay while the set is written.
  SheetPageSet(const SheetPlan& plan, Look look, std::vector<SheetLabel> labels, std::size_t first_cell);
  std::size_t size() const override;
  PageSize LargestPage() const override { return {plan_.sheet.paper_width, plan_.sheet.paper_height}; }
  std::string Paper() const override { return plan_.sheet.paper; }
  bool Prepare(std::string& why) const override;
  bool WriteTo(PdfWriter& writer) const override;
  // The cell after the last label, on the last sheet (0 when it is full).
  std::size_t NextCell() const;
  // Sheet `k` onto `canvas`, as large as the paper.
  void DrawSheet(std::size_t k, PageCanvas& canvas) const;

 private:
  void DrawLabel(const SheetLabel& label, const SheetArea& cell, PageCanvas& canvas) const;

  const SheetPlan& plan_;
  Look look_;
  std::vector<SheetLabel> labels_;
  std::size_t first_cell_;
  std::vector<SheetArea> cells_;
  mutable const TextFont* font_ = nullptr;
  mutable std::shared_ptr<const FontSubset> subset_;
};

}  // namespace morv
