/*
 * Feeds label pages to a PDF writer in one of two looks. In the text look Prepare must succeed
 * before WriteTo, which uses the font and subset it stored; the dot look needs neither. Pages are
 * drawn ahead on other threads and written in order.
 */
#include "common/render/page_set.h"

#include <algorithm>

#include "common/render/pages_ahead.h"
#include "common/render/pdf_canvas.h"
#include "common/render/prepared_text.h"

namespace morv {

const TextFont* PrepareText(const std::bitset<256>& characters, std::shared_ptr<const FontSubset>& subset,
                            std::string& why) {
  subset = SubsetFor(characters, why);
  return subset ? TheTextFont(why) : nullptr;
}

PageSize LabelPageSet::LargestPage() const {
  const LabelCuts& cuts = pages_.cuts();
  int64_t height = 0;
  for (std::size_t k = 0; k < cuts.size(); ++k) height = std::max(height, cuts.bottoms[k] - cuts.tops[k]);
  const LabelArea highest{0, height, cuts.width};
  return {highest.Width(), highest.Height()};
}

bool LabelPageSet::Prepare(std::string& why) const {
  // A failed attempt leaves the font null, so a later call tries again; after a success nothing is
  // repeated.
  if (look_ == Look::kDots || font_) return true;
  font_ = PrepareText(pages_.characters(), subset_, why);
  return font_ != nullptr;
}

bool LabelPageSet::WriteTo(PdfWriter& writer) const {
  if (look_ == Look::kDots) {
    return WritePagesDrawnAhead(pages_.size(), [&](std::size_t k) { return pages_.Page(k); },
                                [&](const LabelPage& page) { return writer.AddPage(page); });
  }
  if (!writer.EmbedFonts(*subset_)) return false;
  const LabelCuts& cuts = pages_.cuts();
  // Several calls may run at once, so each has its own canvas and only reads what they share.
  auto draw = [&](std::size_t k) {
    const LabelArea area{cuts.tops[k], cuts.bottoms[k], cuts.width};
    PdfCanvas canvas(area.Width(), area.Height(), subset_.get(), font_->advance);
    DrawMarksAsText(pages_.Marks(k), area, *font_, LabelPlace{}, canvas);
    return std::move(canvas.page());
  };
  return WritePagesDrawnAhead(pages_.size(), draw, [&](const DrawnPage& page) { return writer.AddDrawnPage(page); });
}

}  // namespace morv
