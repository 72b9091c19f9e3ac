// Labels as PDF pages (pdf_writer.h): each page as wide as the labels and
// as high as its label's pitch, made one at a time. A new file is an output
// file (common/output_file.h: never in place of a device, a FIFO or a
// directory, written beside its name and renamed over it); pages appended
// to a file are an update after its end, under an exclusive lock, synced,
// and a failed update is cut off again, so a failure leaves what was there.
#pragma once
#include <string>

#include "common/render/label_pages.h"

namespace morv {

// The labels, in place of whatever `path` held (through a symbolic link, the
// file it points to). False, with the file and the reason in `error`, when
// there are none or the file cannot be written.
bool WritePdf(const std::string& path, const LabelPages& pages, std::string& error);

// The labels as a new PDF written to the descriptor `fd` (a job for a printer).
bool WritePdfTo(int fd, const LabelPages& pages, std::string& error);

// The labels appended to the PDF at `path`, which is made when it is missing
// or empty (through a symbolic link, where the link points); no labels, no
// change. A file that is there but no PDF this suite wrote is left alone.
// False with the reason alone ("No space left on device", "not a PDF this
// suite wrote").
bool AppendPdf(const std::string& path, const LabelPages& pages, std::string& reason);

}  // namespace morv
