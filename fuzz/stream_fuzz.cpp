// A printer file from outside played on the 9-pin printer (morvview's
// renderer), cut into label pages, and the first drawn as the terminal shows
// it.
#include "preview/label_pages.h"
#include "preview/label_presenter.h"
#include "preview/morvview.h"
#include "preview/printer_stream.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  static const auto presenter = BraillePresenter();
  const Paper paper = RenderPrinterStream(Bytes(data, size));
  const LabelCuts cuts = CutLabels(paper);
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const LabelPage page = MakeLabelPage(paper, cuts, k);
    if (k == 0) presenter->Draw(page, 80, 24, CellSize{8, 16});
  }
  Summary(paper, cuts);
  return 0;
}
