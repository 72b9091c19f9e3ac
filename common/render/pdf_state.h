// What an update needs of a PDF this suite wrote (pdf_writer.h): its length,
// its next object number, its last cross-reference section and the right
// edge of its page tree, read from the trailer and the objects of its last
// update alone. Any other file, or one changed since, is not read as ours.
#pragma once
#include "common/render/pdf_writer.h"

namespace morv {

// False when the file open at `fd` is no PDF of ours, or cannot be read.
bool ReadPdfState(int fd, PdfState& state);

}  // namespace morv
