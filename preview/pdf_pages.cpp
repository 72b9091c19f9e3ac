#include "preview/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <glib.h>
#include <poppler.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace morv {
namespace {

constexpr double kPointsAcross = 72.0 / kDotsAcross;  // per dot
constexpr double kPointsDown = 72.0 / kDotsDown;

cairo_status_t WriteToFd(void* closure, const unsigned char* data, unsigned int length) {
  const int fd = *static_cast<int*>(closure);
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

void DrawPage(cairo_t* cr, const LabelPage& page) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width;) {
      if (!page.Dot(x, y)) {
        ++x;
        continue;
      }
      int run = x;
      while (run < page.width && page.Dot(run, y)) ++run;
      cairo_rectangle(cr, x * kPointsAcross, y * kPointsDown, (run - x) * kPointsAcross, kPointsDown);
      x = run;
    }
  cairo_fill(cr);
}

// The earlier pages of an append, drawn again through poppler.
struct EarlierPages {
  PopplerDocument* document = nullptr;
  ~EarlierPages() {
    if (document) g_object_unref(document);
  }
};

bool OpenEarlier(const std::string& path, EarlierPages& earlier, std::string& error) {
  GError* failure = nullptr;
  std::error_code ec;
  gchar* uri = g_filename_to_uri(std::filesystem::absolute(path, ec).c_str(), nullptr, &failure);
  if (uri) earlier.document = poppler_document_new_from_file(uri, nullptr, &failure);
  g_free(uri);
  if (earlier.document) return true;
  error = path + " is there but cannot be read as a PDF" + (failure ? std::string(": ") + failure->message : "");
  if (failure) g_error_free(failure);
  return false;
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

// The PDF into `fd`: the earlier pages, then the labels.
bool DrawPdf(int fd, const EarlierPages& earlier, const Paper& paper, const LabelCuts& cuts, std::string& error) {
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToFd, &fd, 72, 72);
  cairo_t* cr = cairo_create(surface);
  const int earlier_pages = earlier.document ? poppler_document_get_n_pages(earlier.document) : 0;
  for (int k = 0; k < earlier_pages; ++k) {
    PopplerPage* page = poppler_document_get_page(earlier.document, k);
    if (!page) continue;
    double width = 0, height = 0;
    poppler_page_get_size(page, &width, &height);
    cairo_pdf_surface_set_size(surface, width, height);
    poppler_page_render_for_printing(page, cr);
    cairo_show_page(cr);
    g_object_unref(page);
  }
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const LabelPage page = MakeLabelPage(paper, cuts, k);
    cairo_pdf_surface_set_size(surface, page.width * kPointsAcross, page.height * kPointsDown);
    DrawPage(cr, page);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

// Written beside the file, synced and renamed over it.
bool ReplaceWithPdf(const std::string& target, const EarlierPages& earlier, const Paper& paper,
                    const LabelCuts& cuts, std::string& error) {
  // Through a symbolic link to the file it names, which the rename replaces.
  std::error_code ec;
  std::string path = std::filesystem::canonical(target, ec).string();
  if (ec) path = target;
  std::string temp = path + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  fchmod(fd, ModeFor(path));
  bool ok = DrawPdf(fd, earlier, paper, cuts, error);
  if (!ok) error = path + ": " + error;
  if (ok && fsync(fd) != 0) {
    error = path + ": " + std::strerror(errno);
    ok = false;
  }
  if (close(fd) != 0 && ok) {
    error = path + ": " + std::strerror(errno);
    ok = false;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

bool WritePdf(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error) {
  if (cuts.size() == 0) {
    error = "no labels";
    return false;
  }
  return ReplaceWithPdf(path, EarlierPages{}, paper, cuts, error);
}

bool AppendPdf(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error) {
  if (cuts.size() == 0) return true;
  EarlierPages earlier;
  if (HasContent(path) && !OpenEarlier(path, earlier, error)) return false;
  return ReplaceWithPdf(path, earlier, paper, cuts, error);
}

bool WritePdfTo(int fd, const Paper& paper, const LabelCuts& cuts, std::string& error) {
  return DrawPdf(fd, EarlierPages{}, paper, cuts, error);
}

}  // namespace morv
