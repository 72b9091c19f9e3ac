// Labels appended as PDF pages to a PDF file: the pages it held are read
// with poppler and drawn again before the new ones (pdf_pages.h).
#pragma once
#include <string>

#include "preview/label_pages.h"

namespace morv {

// The pages already in the PDF at `path` (none when it is missing or empty),
// then the labels; no labels, no change. A file that is there but not a PDF
// is left alone (false).
bool AppendPdf(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error);

}  // namespace morv
