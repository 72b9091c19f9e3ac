// Loading morvek-pdf.so (pdf_module.h).
#include <dlfcn.h>

#include <filesystem>

#include "editor/printer/pdf_module.h"

namespace morv {

const PdfWriter* LoadPdfWriter() {
  static const PdfWriter* writer = nullptr;
  // Only a success is remembered: after a failure writer is still null and the next call tries
  // again.
  if (writer) return writer;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return nullptr;
  const std::string module = (program.parent_path() / MORVEK_PDF_MODULE).lexically_normal().string();
  // The handle is never closed, since writer points into the loaded module.
  if (void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL))
    writer = static_cast<const PdfWriter*>(dlsym(handle, MORVEK_PDF_WRITER));
  return writer;
}

}  // namespace morv
