#include "preview/pdf_pages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_ops.h"
#include "preview/pdf_state.h"
#include "preview/pdf_writer.h"

namespace morv {
namespace {

// The pages after `state` into `fd`; false with errno set.
bool WritePages(int fd, const PdfState& state, const LabelPages& pages) {
  PdfWriter writer(fd, state);
  for (std::size_t k = 0; k < pages.size(); ++k)
    if (!writer.AddPage(pages.Page(k))) return false;
  return writer.Finish();
}

std::string Failed(const std::string& path) { return path + ": " + std::strerror(errno); }

// The mode a new file gets, or the mode of the file it replaces.
mode_t ModeFor(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A file of no bytes counts as missing: it holds no pages.
bool HasContent(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace

bool WritePdf(const std::string& target, const LabelPages& pages, std::string& error) {
  if (pages.size() == 0) {
    error = "no labels";
    return false;
  }
  // Through a symbolic link to the file it names, which the rename replaces.
  std::error_code ec;
  std::string path = std::filesystem::canonical(target, ec).string();
  if (ec) path = target;
  std::string temp = path + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Failed(path);
    return false;
  }
  fchmod(fd, ModeFor(path));
  bool ok = WritePages(fd, PdfState{}, pages) && Ops().fsync(fd) == 0;
  if (!ok) error = Failed(path);
  if (Ops().close(fd) != 0 && ok) {
    error = Failed(path);
    ok = false;
  }
  if (ok && Ops().rename(temp.c_str(), path.c_str()) != 0) {
    error = Failed(path);
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool WritePdfTo(int fd, const LabelPages& pages, std::string& error) {
  if (WritePages(fd, PdfState{}, pages)) return true;
  error = std::strerror(errno);
  return false;
}

bool AppendPdf(const std::string& path, const LabelPages& pages, std::string& error) {
  if (pages.size() == 0) return true;
  if (!HasContent(path)) return WritePdf(path, pages, error);
  const int fd = Ops().open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) {
    error = Failed(path);
    return false;
  }
  // One update at a time, whoever else appends.
  flock(fd, LOCK_EX);
  PdfState state;
  bool ok = ReadPdfState(fd, state);
  if (!ok) {
    error = path + " is there but is no PDF of labels this suite wrote";
  } else if (!WritePages(fd, state, pages) || Ops().fdatasync(fd) != 0) {
    error = Failed(path);
    ok = false;
    // What the update wrote goes again: the file ends with its last trailer.
    if (ftruncate(fd, state.length) == 0) fdatasync(fd);
  }
  Ops().close(fd);
  return ok;
}

}  // namespace morv
