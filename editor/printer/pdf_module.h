// The PDF pages of the pdf: and print: targets come from a part of morvek
// linked apart (morvek-pdf.so, with cairo and poppler) and loaded the first
// time a label is rendered: those libraries would cost every start more than
// the rest of morvek's start.
#pragma once
#include <string>

#include "preview/label_pages.h"

namespace morv {

// What the module gives: the functions of preview/pdf_append.h and pdf_pages.h.
struct PdfWriter {
  bool (*append)(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error);
  bool (*write_to)(int fd, const Paper& paper, const LabelCuts& cuts, std::string& error);
};

// The module's PdfWriter, loaded from MORVEK_PDF_MODULE (a path relative to
// the program's directory: the same in the build and where it is installed);
// nullptr when it cannot be loaded, and the target reads as off line.
const PdfWriter* LoadPdfWriter();

}  // namespace morv

// The one name the module exports.
#define MORVEK_PDF_WRITER "MorvekPdfWriter"
