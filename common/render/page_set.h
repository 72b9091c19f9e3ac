// The pages a PDF is made of, each drawn as the writer takes it: label pages
// in either look here, sheets of labels elsewhere.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "common/render/font_subset.h"
#include "common/render/label_drawing.h"
#include "common/render/label_pages.h"
#include "common/render/pdf_writer.h"

namespace morv {

// In points.
struct PageSize {
  double width = 0, height = 0;
};

class PageSet {
 public:
  virtual ~PageSet() = default;
  virtual std::size_t size() const = 0;
  // As wide and as high as the widest and the highest page.
  virtual PageSize LargestPage() const = 0;
  // The paper's name as a sheet template gives it ("A4", "US-Letter";
  // "" for pages of the labels' own size).
  virtual std::string Paper() const { return ""; }
  // What the drawing needs, made once before anything is written (the
  // text look's font); false with the reason.
  virtual bool Prepare(std::string& why) const = 0;
  // Every page into `writer`, in order; false (errno set) when a write failed.
  virtual bool WriteTo(PdfWriter& writer) const = 0;
};

// The label pages of a stream, one a label, in `look`.
class LabelPageSet : public PageSet {
 public:
  // `pages` must stay while the set is written.
  LabelPageSet(const LabelPages& pages, Look look) : pages_(pages), look_(look) {}
  std::size_t size() const override { return pages_.size(); }
  PageSize LargestPage() const override;
  bool Prepare(std::string& why) const override;
  bool WriteTo(PdfWriter& writer) const override;

 private:
  const LabelPages& pages_;
  Look look_;
  mutable const TextFont* font_ = nullptr;
  mutable std::shared_ptr<const FontSubset> subset_;
};

// The text look's font and a subset of it that shows `characters`; null
// with the reason when there is none.
const TextFont* PrepareText(const std::bitset<256>& characters, std::shared_ptr<const FontSubset>& subset,
                            std::string& why);

}  // namespace morv
