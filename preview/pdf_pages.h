// Labels as PDF pages, drawn with cairo: each page as wide as the labels and
// as high as its label's pitch, a dot a black rectangle of 1/120 by 1/72 inch
// (0.6 by 1 point). The file is written beside its name, synced, then renamed
// over it, so a failed write leaves what was there.
#pragma once
#include <string>

#include "preview/label_pages.h"

namespace morv {

// The labels, in place of whatever `path` held. False, with the reason in
// `error`, when there are none or the file cannot be written.
bool WritePdf(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error);

// The pages already in the PDF at `path` (none when it is missing or empty),
// then the labels; no labels, no change. A file that is there but not a PDF
// is left alone (false).
bool AppendPdf(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error);

// The labels as a PDF written to the descriptor `fd` (a job for a printer).
bool WritePdfTo(int fd, const Paper& paper, const LabelCuts& cuts, std::string& error);

}  // namespace morv
