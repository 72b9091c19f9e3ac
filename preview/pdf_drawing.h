// What the PDF writers share (pdf_pages.cpp with cairo; pdf_append.cpp
// adds the earlier pages through poppler, which only an append needs).
#pragma once
#include <cairo.h>

#include <functional>
#include <string>

#include "preview/label_pages.h"

namespace morv {

// Draws the pages a PDF held before onto the new one, each shown; empty for none.
using EarlierPages = std::function<void(cairo_surface_t* surface, cairo_t* cr)>;

// The earlier pages, then the labels, written beside `target`, synced and
// renamed over it (through a symbolic link, over the file it names).
bool ReplaceWithPdf(const std::string& target, const EarlierPages& earlier, const Paper& paper,
                    const LabelCuts& cuts, std::string& error);

}  // namespace morv
