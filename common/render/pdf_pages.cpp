#include "common/render/pdf_pages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_ops.h"
#include "common/render/pdf_state.h"
#include "common/render/pdf_writer.h"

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

// The file `path` names: through symbolic links (a relative one from the
// folder of its link), so that a rename replaces the file a link points to
// and never the link. A missing file is named where it is to be made.
std::string LinkTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (Ops().lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = (to.is_absolute() ? to : std::filesystem::path(path).parent_path() / to).string();
  }
  return path;
}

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

// A new file of the pages at `target`, replacing what is there; false with
// the reason.
bool WriteNewPdf(const std::string& target, const PageSet& pages, std::string& reason, PdfMark* left = nullptr) {
  const std::string path = LinkTarget(target);
  std::string temp = path + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = Failed();
    return false;
  }
  fchmod(fd, ModeFor(path));
  bool ok = WritePages(fd, PdfState{}, pages, false, left) && Ops().fsync(fd) == 0;
  if (!ok) reason = Failed();
  if (Ops().close(fd) != 0 && ok) {
    reason = Failed();
    ok = false;
  }
  if (ok && Ops().rename(temp.c_str(), path.c_str()) != 0) {
    reason = Failed();
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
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
  if (!HasContent(path)) {
    if (!replace_at) return WriteNewPdf(path, pages, reason, left);
    reason = "the file was removed meanwhile";
    return false;
  }
  const int fd = Ops().open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) {
    reason = Failed();
    return false;
  }
  // One update at a time, whoever else appends.
  flock(fd, LOCK_EX);
  PdfState state;
  bool ok = ReadPdfState(fd, state);
  if (!ok) {
    reason = "not a PDF this suite wrote";
  } else if (replace_at && *replace_at != PdfMark{state.length, state.last_xref}) {
    reason = "the file was changed meanwhile";
    ok = false;
  } else if (!WritePages(fd, state, pages, replace_at != nullptr, left) || Ops().fdatasync(fd) != 0) {
    reason = Failed();
    ok = false;
    // What the update wrote goes again: the file ends with its last trailer.
    if (ftruncate(fd, state.length) == 0) fdatasync(fd);
  }
  Ops().close(fd);
  return ok;
}

PdfMark PdfFileMark(const std::string& path) {
  const int fd = Ops().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) return {};
  PdfState state;
  const PdfMark mark = ReadPdfState(fd, state) ? PdfMark{state.length, state.last_xref} : PdfMark{};
  Ops().close(fd);
  return mark;
}

}  // namespace morv
