// Pages as PDF (pdf_writer.h), made one at a time (page_set.h). A new file is written
// beside its name, synced, then renamed over it; pages appended to a file
// are an update after its end, synced, and a failed update is cut off
// again, so a failure leaves what was there.
#pragma once
#include <string>

#include "common/render/page_set.h"

namespace morv {

// The pages, in place of whatever `path` held (through a symbolic link, the
// file it points to). False, with the file and the reason in `error`, when
// there are none or the file cannot be written.
bool WritePdf(const std::string& path, const PageSet& pages, std::string& error);

// The pages as a new PDF written to the descriptor `fd` (a job for a printer).
bool WritePdfTo(int fd, const PageSet& pages, std::string& error);

// The pages appended to the PDF at `path`, which is made when it is missing
// or empty (through a symbolic link, where the link points); no pages, no
// change. A file that is there but no PDF this suite wrote is left alone.
// False with the reason alone ("No space left on device", "not a PDF this
// suite wrote").
bool AppendPdf(const std::string& path, const PageSet& pages, std::string& reason);

}  // namespace morv
