/*
 * Cuts a played printer stream into one page per label. CutLabels derives the rows and width of
 * every page from the paper's measures. From those cuts, MakeLabelPage copies a page out of dots
 * already held, while LabelPages measures the stream once and replays part of it for each page
 * asked for.
 */
#include "common/render/label_pages.h"

#include <algorithm>
#include <bit>

#include "common/render/printer_stream.h"

namespace morv {
namespace {

constexpr int kNormalCell = 12;

}  // namespace

LabelCuts CutLabels(const Paper& paper, int min_width) {
  LabelCuts cuts;
  cuts.width = std::max({paper.width, min_width, kNormalCell});
  cuts.tops = paper.label_tops;
  // A label ends where the next begins: tops 0, 72, 144 give bottoms 72, 144 and then the paper's
  // end. There must be at least one top.
  cuts.bottoms.assign(paper.label_tops.begin() + 1, paper.label_tops.end());
  cuts.bottoms.push_back(std::max(paper.end, paper.lowest));
  if (cuts.bottoms.back() <= cuts.tops.back()) {
    cuts.tops.pop_back();
    cuts.bottoms.pop_back();
  }
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    // Cut before the clamp below, so a label shortened to 2880 rows gets a printed end inside what
    // is left of it.
    cuts.bottoms[k] = std::min(cuts.bottoms[k], cuts.tops[k] + kLongestPage);
    cuts.printed.push_back(std::clamp(paper.printed_ends[k], cuts.tops[k], cuts.bottoms[k]));
  }
  return cuts;
}

LabelPage MakeLabelPage(const Paper& paper, const LabelCuts& cuts, std::size_t k) {
  const int64_t top = cuts.tops[k], bottom = cuts.bottoms[k];
  LabelPage page{cuts.width, static_cast<int>(bottom - top), {}};
  const auto stride = static_cast<std::size_t>(page.Stride());
  page.bits.assign(stride * static_cast<std::size_t>(page.height), 0);
  // The head rows whose pins reach into the page.
  auto first = std::lower_bound(paper.rows.begin(), paper.rows.end(), top - kPins + 1,
                                [](const HeadRow& r, int64_t y) { return r.y < y; });
  for (auto row = first; row != paper.rows.end() && row->y < bottom; ++row) {
    // The pins that fall inside the page, from this row.
    unsigned inside = (1u << kPins) - 1;
    // The search began at top - 8, so this shift is at most 8. A row 3 above the top loses pins 0
    // to 2; one 4 above the bottom keeps pins 0 to 3.
    if (row->y < top) inside &= ~((1u << (top - row->y)) - 1);
    if (bottom - row->y < kPins) inside &= (1u << (bottom - row->y)) - 1;
    // Negative for a row that starts above the page; the pins left inside bring the sum back to 0
    // or more, so it stays signed until the cast.
    const int64_t row_at = (row->y - top) * static_cast<int64_t>(stride);
    row->ForEachColumn([&](DotColumn c) {
      if (c.x >= page.width) return;
      const auto bit = static_cast<uint8_t>(0x80 >> (c.x % 8));
      for (unsigned pins = c.pins & inside; pins != 0; pins &= pins - 1)
        page.bits[static_cast<std::size_t>(row_at + std::countr_zero(pins) * static_cast<int64_t>(stride) + c.x / 8)] |= bit;
    });
  }
  return page;
}

LabelPages::LabelPages(std::string_view bytes, int min_width) : bytes_(bytes) {
  Paper measured = RenderPrinterStream(bytes, Kept::kMeasures);
  cuts_ = CutLabels(measured, min_width);
  starts_ = std::move(measured.page_starts);
  skipped_ = measured.skipped;
  characters_ = measured.characters;
  label_bytes_ = std::move(measured.label_bytes);
}

LabelPage LabelPages::Page(std::size_t k) const {
  LabelPage page{cuts_.width, static_cast<int>(cuts_.bottoms[k] - cuts_.tops[k]), {}};
  page.bits.assign(static_cast<std::size_t>(page.Stride()) * static_cast<std::size_t>(page.height), 0);
  // The sheet's bounds are rows of the whole paper, which the replay keeps counting from the head
  // state stored for page k.
  RenderPrinterStreamOnto(bytes_, starts_[k],
                          DotSheet{cuts_.tops[k], cuts_.bottoms[k], page.width,
                                   static_cast<std::size_t>(page.Stride()), page.bits.data()});
  return page;
}

PrintedMarks LabelPages::Marks(std::size_t k) const {
  return PlayMarks(bytes_, starts_[k], cuts_.tops[k], cuts_.bottoms[k]);
}

}  // namespace morv
