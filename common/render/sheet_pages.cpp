/*
 * Places labels on the cells of sheets, one page a sheet, and draws each label as text in the
 * outline font or as dots. The constructor shifts the cells by the plan's offsets; WriteTo then
 * makes a canvas for each sheet, DrawSheet works out which label falls on which cell, and
 * DrawLabel scales and centres it there. For the text look Prepare must have succeeded first,
 * since the drawing uses the font and subset it keeps.
 */
#include "common/render/sheet_pages.h"

#include <algorithm>

#include "common/render/pdf_canvas.h"

namespace morv {

LabelPlace PlaceInCell(const SheetTemplate& sheet, const SheetArea& cell, double width, double height) {
  const SheetArea area = PrintableArea(sheet);
  double scale = 1;
  // Shrinks only, never enlarges: 300 by 100 points in an area of 200 by 100 gets scale 2/3, and
  // the 33.3 points left over in height are split above and below.
  if (width > 0 && height > 0 && (width > area.width || height > area.height))
    scale = std::min(area.width / width, area.height / height);
  return {cell.x + area.x + (area.width - width * scale) / 2, cell.y + area.y + (area.height - height * scale) / 2,
          scale};
}

SheetPageSet::SheetPageSet(const SheetPlan& plan, Look look, std::vector<SheetLabel> labels, std::size_t first_cell)
    : plan_(plan), look_(look), labels_(std::move(labels)), first_cell_(first_cell), cells_(SheetCells(plan.sheet)) {
  for (SheetArea& cell : cells_) {
    cell.x += plan.offset_x;
    cell.y += plan.offset_y;
  }
}

std::size_t SheetPageSet::size() const {
  if (labels_.empty() || cells_.empty()) return 0;
  // Rounded up, the skipped cells counted: from cell 3, 10 labels on sheets of 8 give (3 + 10 + 7)
  // / 8 = 2 sheets, and NextCell gives 13 % 8 = 5.
  return (first_cell_ + labels_.size() + cells_.size() - 1) / cells_.size();
}

std::size_t SheetPageSet::NextCell() const { return cells_.empty() ? 0 : (first_cell_ + labels_.size()) % cells_.size(); }

bool SheetPageSet::Prepare(std::string& why) const {
  if (look_ == Look::kDots || font_) return true;
  std::bitset<256> characters;
  for (const SheetLabel& label : labels_) characters |= label.pages->characters();
  font_ = PrepareText(characters, subset_, why);
  return font_ != nullptr;
}

void SheetPageSet::DrawLabel(const SheetLabel& label, const SheetArea& cell, PageCanvas& canvas) const {
  const LabelCuts& cuts = label.pages->cuts();
  const LabelArea area{cuts.tops[label.k], cuts.printed[label.k], cuts.width};
  if (area.bottom <= area.top) return;
  const LabelPlace place = PlaceInCell(plan_.sheet, cell, area.Width(), area.Height());
  if (look_ == Look::kText) {
    DrawMarksAsText(label.pages->Marks(label.k), area, *font_, place, canvas);
    return;
  }
  // The label's dots without its feed.
  LabelPage dots = label.pages->Page(label.k);
  dots.height = static_cast<int>(area.bottom - area.top);
  dots.bits.resize(static_cast<std::size_t>(dots.Stride()) * static_cast<std::size_t>(dots.height));
  DrawDots(dots, place, canvas);
}

void SheetPageSet::DrawSheet(std::size_t k, PageCanvas& canvas) const {
  const std::size_t cells = cells_.size();
  for (std::size_t c = 0; c < cells; ++c) {
    if (plan_.outlines) canvas.Outline(cells_[c], plan_.sheet.shape, plan_.sheet.corner_radius);
    const std::size_t at = k * cells + c;
    // The first test must come first: the numbers are unsigned, so a cell before first_cell_ would
    // wrap round to a huge index.
    if (at >= first_cell_ && at - first_cell_ < labels_.size()) DrawLabel(labels_[at - first_cell_], cells_[c], canvas);
  }
}

bool SheetPageSet::WriteTo(PdfWriter& writer) const {
  if (look_ == Look::kText && !writer.EmbedFonts(*subset_)) return false;
  for (std::size_t sheet = 0; sheet < size(); ++sheet) {
    PdfCanvas canvas(plan_.sheet.paper_width, plan_.sheet.paper_height, font_ ? subset_.get() : nullptr,
                     font_ ? font_->advance : 0);
    DrawSheet(sheet, canvas);
    if (!writer.AddDrawnPage(canvas.page())) return false;
  }
  return true;
}

}  // namespace morv
