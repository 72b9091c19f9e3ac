// A printer file from outside played on the 9-pin printer (morvview's
// renderer), cut into label pages, and every page's dots made, as --png and
// --pdf make them.
#include "fuzz/harness.h"
#include "preview/label_pages.h"
#include "preview/morvview.h"
#include "preview/printer_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  const Paper paper = RenderPrinterStream(Bytes(data, size));
  const LabelCuts cuts = CutLabels(paper);
  for (std::size_t k = 0; k < cuts.size(); ++k) MakeLabelPage(paper, cuts, k);
  Summary(paper, cuts);
  return 0;
}
