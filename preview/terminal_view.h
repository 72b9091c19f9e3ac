// morvview in the terminal: one label at a time through the graphics screen,
// each page made when it is shown
// (pixels where the terminal has sixel, kitty or iTerm2 images, else block
// characters), a status line below it, keys to step, Esc to leave. The
// terminal is put back as it was.
#pragma once
#include <cstddef>
#include <string>

#include "common/graphics/framebuffer.h"
#include "common/render/label_pages.h"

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

// The exit code: 0, or 1 when the terminal cannot show the labels.
int ShowInTerminal(const LabelPages& pages, const std::string& name);

}  // namespace morv
