// morvek-pdf.so: preview/pdf_append and pdf_pages behind the one exported
// PdfWriter.
#include "editor/printer/pdf_module.h"

#include "preview/pdf_append.h"
#include "preview/pdf_pages.h"

extern "C" __attribute__((visibility("default"))) const morv::PdfWriter MorvekPdfWriter = {&morv::AppendPdf,
                                                                                           &morv::WritePdfTo};
