// The file at a pdf: printer's path, from outside: read as a PDF this suite
// wrote, or refused. One taken gets an update of one page more, after which
// it reads as ours again with that page counted.
#include <sys/mman.h>
#include <unistd.h>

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
  }
  close(fd);
  return 0;
}
