// Pages as PDF (pdf_writer.h), made one at a time (page_set.h). A new file
// is an output file (common/output_file.h: never in place of a device, a
// FIFO or a directory, written beside its name and renamed over it); pages
// appended to a file are an update after its end, under an exclusive lock,
// synced, and a failed update is cut off again, so a failure leaves what
// was there.
#pragma once
#include <cstdint>
#include <string>

#include "common/render/page_set.h"

namespace morv {

// Where an update left a file of ours: its length and its last
// cross-reference section; none (-1) for any other file.
struct PdfMark {
  int64_t length = -1, xref = -1;
  bool operator==(const PdfMark&) const = default;
};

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
//
// With `replace_at`, the first page takes the place of the file's last one
// (a sheet that took more labels), where the file still stands at that
// mark, as an update of ours left it; else nothing is written and the
// reason says the file changed. `left` (when given) is where the update
// leaves the file.
bool AppendPdf(const std::string& path, const PageSet& pages, std::string& reason,
               const PdfMark* replace_at = nullptr, PdfMark* left = nullptr);

// Where the PDF at `path` stands, when it is one of ours.
PdfMark PdfFileMark(const std::string& path);

}  // namespace morv
