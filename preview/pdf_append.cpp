/*
 * Adds label pages to a PDF by drawing the whole file anew: poppler opens the old document, and a
 * callback draws its pages onto the new cairo surface for ReplaceWithPdf, which adds the labels
 * after them. The old document stays open until AppendPdf returns, because the callback reads from
 * it while the new file is being made. A file that cannot be opened ends the call before anything
 * is written.
 */
#include "preview/pdf_append.h"

#include <cairo-pdf.h>
#include <glib.h>
#include <poppler.h>
#include <sys/stat.h>

#include <filesystem>

#include "preview/pdf_drawing.h"

namespace morv {
namespace {

// The document of the earlier pages.
struct Earlier {
  PopplerDocument* document = nullptr;
  ~Earlier() {
    if (document) g_object_unref(document);
  }
};

bool OpenEarlier(const std::string& path, Earlier& earlier, std::string& error) {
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

void DrawEarlier(const Earlier& earlier, cairo_surface_t* surface, cairo_t* cr) {
  const int pages = poppler_document_get_n_pages(earlier.document);
  for (int k = 0; k < pages; ++k) {
    PopplerPage* page = poppler_document_get_page(earlier.document, k);
    if (!page) continue;
    double width = 0, height = 0;
    poppler_page_get_size(page, &width, &height);
    // The size has to be set before anything is drawn on a page; setting it anew each time lets
    // old pages of different sizes keep their own.
    cairo_pdf_surface_set_size(surface, width, height);
    poppler_page_render_for_printing(page, cr);
    cairo_show_page(cr);
    g_object_unref(page);
  }
}

// A file of no bytes counts as missing: it holds no pages.
bool HasContent(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace

bool AppendPdf(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error) {
  if (cuts.size() == 0) return true;
  Earlier earlier;
  if (HasContent(path) && !OpenEarlier(path, earlier, error)) return false;
  EarlierPages draw;
  if (earlier.document) draw = [&](cairo_surface_t* surface, cairo_t* cr) { DrawEarlier(earlier, surface, cr); };
  return ReplaceWithPdf(path, draw, paper, cuts, error);
}

}  // namespace morv
