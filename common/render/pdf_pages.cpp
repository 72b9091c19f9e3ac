#include "common/render/pdf_pages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_ops.h"
#include "common/list/list_lock.h"
#include "common/output_file.h"
#include "common/regular_file.h"
#include "common/render/pdf_state.h"
#include "common/render/pdf_writer.h"
#include "common/temp_files.h"

namespace morv {
namespace {

// The pages after `state` into `fd`; false with errno set.
bool WritePages(int fd, const PdfState& state, const LabelPages& pages) {
  PdfWriter writer(fd, state);
  for (std::size_t k = 0; k < pages.size(); ++k)
    if (!writer.AddPage(pages.Page(k))) return false;
  return writer.Finish();
}

std::string Failed() { return std::strerror(errno); }

// A new file of the pages at `target`, in place of what is there; false
// with the reason.
bool WriteNewPdf(const std::string& target, const LabelPages& pages, std::string& reason) {
  OutputFile out;
  if (!out.Begin(target, reason)) return false;
  if (!WritePages(out.fd(), PdfState{}, pages)) {
    reason = Failed();
    return false;
  }
  return out.Commit(reason);
}

// The pages as an update after the end of the PDF open at `fd`, locked; a
// failed update is cut off again. False with the reason.
bool UpdatePdf(int fd, const std::string& path, const LabelPages& pages, std::string& reason) {
  // One update at a time, whoever else appends.
  if (const int error = LockWhole(fd, LockKind::kExclusive, path)) {
    reason = error == ECANCELED ? "in use by another program" : std::strerror(error);
    return false;
  }
  PdfState state;
  if (!ReadPdfState(fd, state)) {
    reason = "not a PDF this suite wrote";
    return false;
  }
  // A signal waits until the update is whole or cut off again.
  EndSignalsHeld held;
  if (WritePages(fd, state, pages) && Ops().fdatasync(fd) == 0) return true;
  reason = Failed();
  // The file ends with its last trailer again.
  if (Ops().ftruncate(fd, state.length) == 0) Ops().fdatasync(fd);
  return false;
}

}  // namespace

bool WritePdf(const std::string& target, const LabelPages& pages, std::string& error) {
  if (pages.size() == 0) {
    error = "no labels";
    return false;
  }
  if (WriteNewPdf(target, pages, error)) return true;
  error = target + ": " + error;
  return false;
}

bool WritePdfTo(int fd, const LabelPages& pages, std::string& error) {
  if (WritePages(fd, PdfState{}, pages)) return true;
  error = std::strerror(errno);
  return false;
}

bool AppendPdf(const std::string& path, const LabelPages& pages, std::string& reason) {
  if (pages.size() == 0) return true;
  int error = 0;
  const std::string file = LinkedFile(path, error);
  if (error) {
    reason = std::strerror(error);
    return false;
  }
  // A file of no bytes counts as missing: it holds no pages.
  struct stat st;
  if (Ops().stat(file.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_size == 0))
    return WriteNewPdf(file, pages, reason);
  const RegularOpen opened = OpenRegular(file, O_RDWR);
  if (opened.fd < 0) {
    reason = opened.type ? "not a file (" + std::string(FileTypeName(opened.type)) + ")" : std::strerror(opened.error);
    return false;
  }
  const bool ok = UpdatePdf(opened.fd, path, pages, reason);
  Ops().close(opened.fd);
  return ok;
}

}  // namespace morv
