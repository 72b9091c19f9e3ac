// The file at a pdf: printer's path, from outside: read as a PDF this suite
// wrote, or refused. One taken gets an update of one page more, after which
// it reads as ours again with that page counted; then an update whose page
// takes the place of its last (a sheet drawn again), after which it reads
// as ours with as many pages.
#include <sys/mman.h>
#include <unistd.h>

#include "common/render/pdf_canvas.h"
#include "common/render/pdf_state.h"
#include "common/render/pdf_writer.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  const int fd = memfd_create("pdf", MFD_CLOEXEC);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) __builtin_trap();
  PdfState state;
  if (ReadPdfState(fd, state)) {
    const int64_t pages = state.edge.back().count;
    PdfWriter writer(fd, state);
    if (!writer.AddPage(LabelPage{8, 1, {0x80}}) || !writer.Finish()) __builtin_trap();
    PdfState after;
    if (!ReadPdfState(fd, after) || after.edge.back().count != pages + 1) __builtin_trap();
    PdfCanvas canvas(100, 50, nullptr, 0.6);
    canvas.Box(10, 10, 20, 5);
    PdfWriter again(fd, after);
    again.ReplaceLastPage();
    if (!again.AddDrawnPage(canvas.page()) || !again.Finish()) __builtin_trap();
    PdfState replaced;
    if (!ReadPdfState(fd, replaced) || replaced.edge.back().count != pages + 1 ||
        replaced.edge[0].kids.back() != after.edge[0].kids.back())
      __builtin_trap();
  }
  close(fd);
  return 0;
}
