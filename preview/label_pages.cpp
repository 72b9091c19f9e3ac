/*
 * Cuts the printed roll into labels and turns one label at a time into a bitmap. CutLabels settles
 * a common width and the top and bottom of each label; MakeLabelPage then uses those cuts to pick
 * the rows it needs. Both rely on paper.rows being in the order of y.
 */
#include "preview/label_pages.h"

#include <algorithm>
#include <bit>

namespace morv {
namespace {

constexpr int kNormalCell = 12;

// The row below the lowest dot; only the last rows of the head can hold it.
int64_t LowestDot(const Paper& paper) {
  int64_t lowest = 0;
  for (auto row = paper.rows.rbegin(); row != paper.rows.rend() && row->y > lowest - kPins; ++row) {
    uint16_t pins = 0;
    row->ForEachColumn([&](DotColumn c) { pins |= c.pins; });
    // Pins 0 and 2 struck give the bits 101, a width of 3, so the paper is used down to y + 3.
    lowest = std::max(lowest, row->y + std::bit_width(pins));
  }
  return lowest;
}

}  // namespace

LabelCuts CutLabels(const Paper& paper, int min_width) {
  LabelCuts cuts;
  cuts.width = std::max({paper.width, min_width, kNormalCell});
  cuts.tops = paper.label_tops;
  // Each label ends where the next begins, so label_tops must not be empty. Tops 0, 72 and 144
  // give bottoms 72 and 144, and the last comes from the paper's end.
  cuts.bottoms.assign(paper.label_tops.begin() + 1, paper.label_tops.end());
  cuts.bottoms.push_back(std::max(paper.end, LowestDot(paper)));
  // A last label without height, as when the paper stops right at a new top, is dropped.
  if (cuts.bottoms.back() <= cuts.tops.back()) {
    cuts.tops.pop_back();
    cuts.bottoms.pop_back();
  }
  for (std::size_t k = 0; k < cuts.size(); ++k) cuts.bottoms[k] = std::min(cuts.bottoms[k], cuts.tops[k] + kLongestPage);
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
  for (auto row = first; row != paper.rows.end() && row->y < bottom; ++row)
    row->ForEachColumn([&](DotColumn c) {
      for (int pin = 0; pin < kPins; ++pin) {
        const int64_t y = row->y + pin;
        if (!(c.pins & (1u << pin)) || y < top || y >= bottom || c.x >= page.width) continue;
        // The leftmost dot is the high bit of its byte: x = 10 sets 0x20 in byte 1.
        page.bits[static_cast<std::size_t>(y - top) * stride + c.x / 8u] |= static_cast<uint8_t>(0x80 >> (c.x % 8));
      }
    });
  return page;
}

}  // namespace morv
