// A printer file from outside played on the 9-pin printer (morvview's
// renderer), cut into label pages, and every page's dots made as --png and
// --pdf make them: each alone, played again from a label's start, which must
// be the page cut from the whole paper.
#include "common/render/label_pages.h"
#include "common/render/printer_stream.h"
#include "fuzz/harness.h"
#include "preview/summary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  const std::string_view bytes = Bytes(data, size);
  const LabelPages pages(bytes);
  const Paper paper = RenderPrinterStream(bytes);
  const LabelCuts cuts = CutLabels(paper);
  if (pages.size() != cuts.size()) __builtin_trap();
  for (std::size_t k = 0; k < pages.size(); ++k)
    if (pages.Page(k).bits != MakeLabelPage(paper, cuts, k).bits) __builtin_trap();
  Summary(pages);
  return 0;
}
