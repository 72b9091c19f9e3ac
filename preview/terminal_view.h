// morvview in the terminal: one label (or sheet) at a time through the
// graphics screen, as the printer's dots, each page made when it is shown
// (pixels where the terminal has sixel, kitty or iTerm2 images, else block
// characters), a status line below it, keys to step, Esc to leave. The
// terminal is put back as it was.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "common/graphics/framebuffer.h"
#include "common/render/label_pages.h"
#include "common/render/sheet_pages.h"

namespace morv {

// A page is drawn at most this many pixels large.
constexpr int64_t kLargestLabelFrame = 2880 * 2880;

// The label shown after `key`, from `current` of `count`; `count` to leave.
std::size_t StepLabel(int key, std::size_t current, std::size_t count);

// The page at its true proportions, black dots on white: each dot 3 pixels
// wide and 5 high as in --png, or where that would be larger than
// kLargestLabelFrame, smaller in both directions alike, a pixel black where
// any dot falls into it.
Framebuffer LabelFrame(const LabelPage& page);

// A sheet of labels at its true proportions, as large as kLargestLabelFrame
// allows at most, its cells outlined in grey.
Framebuffer SheetFrame(const SheetPageSet& sheets, std::size_t k);

// Pages shown one at a time, each drawn when it is shown: `count` of them,
// `frame(k)` page k, `what` what a page is ("label", "sheet"). The exit
// code: 0, or 1 when the terminal cannot show them.
int ShowInTerminal(std::size_t count, const std::function<Framebuffer(std::size_t)>& frame, const char* what,
                   const std::string& name, int skipped);

}  // namespace morv
