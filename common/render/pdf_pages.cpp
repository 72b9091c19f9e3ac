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

// The pages after `state` into `fd`, the first in place of the last page
// when `replace`; where they leave the file into `left`. False with errno set.
bool WritePages(int fd, const PdfState& state, const PageSet& pages, bool replace = false, PdfMark* left = nullptr) {
  PdfWriter writer(fd, state);
  if (replace) writer.ReplaceLastPage();
  if (!pages.WriteTo(writer) || !writer.Finish()) return false;
  if (left) *left = {writer.state().length, writer.state().last_xref};
  return true;
}

std::string Failed() { return std::strerror(errno); }

// A new file of the pages at `target`, in place of what is there; false
// with the reason.
bool WriteNewPdf(const std::string& target, const PageSet& pages, std::string& reason, PdfMark* left = nullptr) {
  OutputFile out;
  if (!out.Begin(target, reason)) return false;
  if (!WritePages(out.fd(), PdfState{}, pages, false, left)) {
    reason = Failed();
    return false;
  }
  return out.Commit(reason);
}

// The pages as an update after the end of the PDF open at `fd`, locked (the
// first in place of its last page where it still stands at `replace_at`); a
// failed update is cut off again. False with the reason.
bool UpdatePdf(int fd, const std::string& path, const PageSet& pages, std::string& reason, const PdfMark* replace_at,
               PdfMark* left) {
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
  if (replace_at && *replace_at != PdfMark{state.length, state.last_xref}) {
    reason = "the file was changed meanwhile";
    return false;
  }
  // A signal waits until the update is whole or cut off again.
  EndSignalsHeld held;
  if (WritePages(fd, state, pages, replace_at != nullptr, left) && Ops().fdatasync(fd) == 0) return true;
  reason = Failed();
  // The file ends with its last trailer again.
  if (Ops().ftruncate(fd, state.length) == 0) Ops().fdatasync(fd);
  return false;
}

}  // namespace

bool WritePdf(const std::string& target, const PageSet& pages, std::string& error) {
  if (pages.size() == 0) {
    error = "no labels";
    return false;
  }
  if (pages.Prepare(error) && WriteNewPdf(target, pages, error)) return true;
  error = target + ": " + error;
  return false;
}

bool WritePdfTo(int fd, const PageSet& pages, std::string& error) {
  if (!pages.Prepare(error)) return false;
  if (WritePages(fd, PdfState{}, pages)) return true;
  error = std::strerror(errno);
  return false;
}

bool AppendPdf(const std::string& path, const PageSet& pages, std::string& reason, const PdfMark* replace_at,
               PdfMark* left) {
  if (pages.size() == 0) return true;
  if (!pages.Prepare(reason)) return false;
  int error = 0;
  const std::string file = LinkedFile(path, error);
  if (error) {
    reason = std::strerror(error);
    return false;
  }
  // A file of no bytes counts as missing: it holds no pages.
  struct stat st;
  if (Ops().stat(file.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_size == 0)) {
    if (!replace_at) return WriteNewPdf(file, pages, reason, left);
    reason = "the file was removed meanwhile";
    return false;
  }
  const RegularOpen opened = OpenRegular(file, O_RDWR);
  if (opened.fd < 0) {
    reason = opened.type ? "not a file (" + std::string(FileTypeName(opened.type)) + ")" : std::strerror(opened.error);
    return false;
  }
  const bool ok = UpdatePdf(opened.fd, path, pages, reason, replace_at, left);
  Ops().close(opened.fd);
  return ok;
}

PdfMark PdfFileMark(const std::string& path) {
  const RegularOpen opened = OpenRegular(path, O_RDONLY);
  if (opened.fd < 0) return {};
  PdfState state;
  const PdfMark mark = ReadPdfState(opened.fd, state) ? PdfMark{state.length, state.last_xref} : PdfMark{};
  Ops().close(opened.fd);
  return mark;
}

}  // namespace morv
