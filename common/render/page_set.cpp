#include "common/render/page_set.h"

#include <algorithm>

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
  if (look_ == Look::kDots || font_) return true;
  font_ = PrepareText(pages_.characters(), subset_, why);
  return font_ != nullptr;
}

bool LabelPageSet::WriteTo(PdfWriter& writer) const {
  if (look_ == Look::kDots) {
    for (std::size_t k = 0; k < pages_.size(); ++k)
      if (!writer.AddPage(pages_.Page(k))) return false;
    return true;
  }
  if (!writer.EmbedFonts(*subset_)) return false;
  const LabelCuts& cuts = pages_.cuts();
  for (std::size_t k = 0; k < pages_.size(); ++k) {
    const LabelArea area{cuts.tops[k], cuts.bottoms[k], cuts.width};
    PdfCanvas canvas(area.Width(), area.Height(), subset_.get(), font_->advance);
    DrawMarksAsText(pages_.Marks(k), area, *font_, LabelPlace{}, canvas);
    if (!writer.AddDrawnPage(canvas.page())) return false;
  }
  return true;
}

}  // namespace morv
