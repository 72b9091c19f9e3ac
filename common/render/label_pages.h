// The paper cut into labels, one page each: as high as the label's pitch
// (from its top to the next label's), all as wide as the furthest column the
// head reached. What a label's dots hang over its bottom is on the next page,
// as on the paper.
#pragma once
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/render/paper.h"
#include "common/render/printer_stream.h"

namespace morv {

// A label line: 34 Normal characters of 12 dots (3.4 inches), however much
// of it the text fills; the width of label stock.
constexpr int kLabelLineDots = 34 * 12;

// A page is at most this high; a longer feed is cut short (no label stock
// is, and the page of a stream that only feeds must not fill the memory).
constexpr int kLongestPage = 40 * kDotsDown;

struct LabelCuts {
  int width = 0;
  std::vector<int64_t> tops, bottoms;  // rows of the paper, one pair per page
  // Where each label's printing ends, its feed left out (tops <= printed <= bottoms).
  std::vector<int64_t> printed;

  std::size_t size() const { return tops.size(); }
};

// Pages at least `min_width` dots wide (and one Normal character), from the
// paper's measures. The last label reaches to where the paper stands or
// below its lowest dot; a last label without height is no page.
LabelCuts CutLabels(const Paper& paper, int min_width = 0);

struct LabelPage {
  int width = 0, height = 0;  // dots
  // Rows of Stride() bytes, the most significant bit the leftmost dot.
  std::vector<uint8_t> bits;

  int Stride() const { return (width + 7) / 8; }
  bool Dot(int x, int y) const {
    return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride()) + static_cast<std::size_t>(x / 8)] &
           (0x80 >> (x % 8));
  }
};

// The dots of page k, from paper that holds every dot struck in it.
LabelPage MakeLabelPage(const Paper& paper, const LabelCuts& cuts, std::size_t k);

// The labels of a printer stream, each page made when it is asked for: the
// stream is measured once, and played again for a page from the line feed
// just above it that no earlier dot reaches below (Paper::page_starts), so a
// page costs the memory and the time of its own dots, however many labels
// the stream holds.
class LabelPages {
 public:
  // `bytes` must stay as they are while pages are asked for.
  explicit LabelPages(std::string_view bytes, int min_width = 0);

  std::size_t size() const { return cuts_.size(); }
  const LabelCuts& cuts() const { return cuts_; }
  int skipped() const { return skipped_; }
  // The codes printed as characters on any page.
  const std::bitset<256>& characters() const { return characters_; }
  // Page k's dots.
  LabelPage Page(std::size_t k) const;
  // Page k's characters and bit images.
  PrintedMarks Marks(std::size_t k) const;
  // The byte of the stream label k begins at.
  std::size_t Begins(std::size_t k) const { return label_bytes_[k]; }

 private:
  std::string_view bytes_;
  LabelCuts cuts_;
  std::vector<StreamPoint> starts_;  // where the play of each page begins in the bytes
  int skipped_ = 0;
  std::bitset<256> characters_;
  std::vector<std::size_t> label_bytes_;
};

}  // namespace morv
