// A printer file from outside played on the 9-pin printer (morvview's
// renderer), cut into label pages, and every page's dots made as --png and
// --pdf make them: each alone, played again from a label's start, which must
// be the page cut from the whole paper. Each page's characters and bit
// images, as the text look draws them, lie on its rows; its printed area,
// placed on a sheet's cell, lies inside the cell's printable area.
#include "common/render/label_pages.h"
#include "common/render/printer_stream.h"
#include "common/render/sheet_pages.h"
#include "fuzz/harness.h"
#include "preview/summary.h"

namespace {

// A cell smaller than most labels, with a margin: labels are shrunk.
morv::SheetTemplate SmallCell() {
  morv::SheetTemplate sheet;
  sheet.paper_width = 200;
  sheet.paper_height = 200;
  sheet.label_width = 90;
  sheet.label_height = 30;
  sheet.markup_margin = 3;
  sheet.layouts = {morv::SheetLayout{1, 1, 10, 10, 0, 0}};
  return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  const std::string_view bytes = Bytes(data, size);
  const LabelPages pages(bytes);
  const Paper paper = RenderPrinterStream(bytes);
  const LabelCuts cuts = CutLabels(paper);
  if (pages.size() != cuts.size()) __builtin_trap();
  static const SheetTemplate sheet = SmallCell();
  const SheetArea cell{10, 10, 90, 30}, printable = PrintableArea(sheet);
  for (std::size_t k = 0; k < pages.size(); ++k) {
    if (pages.Page(k).bits != MakeLabelPage(paper, cuts, k).bits) __builtin_trap();
    const PrintedMarks marks = pages.Marks(k);
    for (const PrintedGlyph& g : marks.glyphs)
      if (g.y < cuts.tops[k] || g.y >= cuts.bottoms[k] || g.x >= kCarriageDots) __builtin_trap();
    for (const ImageStrip& s : marks.images)
      if (s.y + 8 <= cuts.tops[k] || s.y >= cuts.bottoms[k] || s.columns.empty()) __builtin_trap();
    if (cuts.printed[k] < cuts.tops[k] || cuts.printed[k] > cuts.bottoms[k]) __builtin_trap();
    const LabelArea area{cuts.tops[k], cuts.printed[k], cuts.width};
    const LabelPlace place = PlaceInCell(sheet, cell, area.Width(), area.Height());
    constexpr double kSlack = 1e-6;
    if (area.Height() > 0 && (place.x < cell.x + printable.x - kSlack || place.y < cell.y + printable.y - kSlack ||
                              place.x + area.Width() * place.scale > cell.x + printable.x + printable.width + kSlack ||
                              place.y + area.Height() * place.scale > cell.y + printable.y + printable.height + kSlack))
      __builtin_trap();
  }
  Summary(pages);
  return 0;
}
