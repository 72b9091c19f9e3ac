/*
 * Shows labels or sheets one at a time on the terminal and steps through them by key.
 * ShowInTerminal runs the loop: it gets picture k from the caller's function, shows it with a
 * status line, and has StepLabel turn the key into the next index. LabelFrame and SheetFrame draw
 * such pictures, scaled down to suit kLargestLabelFrame.
 */
#include "preview/terminal_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/graphics/frame_terminal.h"
#include "common/graphics/graphics_screen.h"
#include "common/text/cp437.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"
#include "preview/frame_canvas.h"
#include "preview/png_roll.h"
#include "preview/summary.h"

namespace morv {
namespace {

constexpr int kCtrlC = 3;

// Code page 437, as the caption of the graphics screen takes it.
std::string StatusLine(const char* what, std::size_t k, std::size_t count, const std::string& name, int skipped) {
  char where[64];
  std::snprintf(where, sizeof where, "%s %zu of %zu", what, k + 1, count);
  return Utf8ToCp437(name + "  " + where + "  " + Skipped(skipped) + "  (arrows step, Esc leaves)");
}

}  // namespace

// Returning count itself is the signal to leave. Steps stop at either end. count must be at least
// 1, since End on 0 would wrap to a huge index.
std::size_t StepLabel(int key, std::size_t current, std::size_t count) {
  switch (key) {
    case kRight: case kDown: case kPgDn: case ' ': case kEnter:
      return current + 1 < count ? current + 1 : current;
    case kLeft: case kUp: case kPgUp: case kBackspace:
      return current > 0 ? current - 1 : 0;
    case kHome: return 0;
    case kEnd: return count - 1;
    case kEsc: case 'q': case 'Q': case kCtrlC: return count;
    default: return current;
  }
}

Framebuffer LabelFrame(const LabelPage& page) {
  int64_t w = int64_t{page.width} * kPixelsAcross, h = int64_t{page.height} * kPixelsDown;
  // Both sides shrink by the square root of the excess, keeping the shape: four times too many
  // pixels halves each side.
  if (w * h > kLargestLabelFrame) {
    const double scale = std::sqrt(static_cast<double>(kLargestLabelFrame) / static_cast<double>(w * h));
    w = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(w) * scale));
    h = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(h) * scale));
  }
  Framebuffer frame(static_cast<int>(w), static_cast<int>(h));
  for (int64_t y = 0; y < h; ++y) {
    // The dot rows under pixel row y, at least one: at full size, 5 pixels a dot, y = 7 gives row
    // 1 alone.
    const int64_t y1 = y * page.height / h, y2 = std::max(y1 + 1, (y + 1) * page.height / h);
    for (int64_t x = 0; x < w; ++x) {
      const int64_t x1 = x * page.width / w, x2 = std::max(x1 + 1, (x + 1) * page.width / w);
      bool black = false;
      // One black dot among those covered blackens the pixel, so thin bars survive shrinking.
      for (int64_t dy = y1; dy < y2 && !black; ++dy)
        for (int64_t dx = x1; dx < x2 && !black; ++dx) black = page.Dot(static_cast<int>(dx), static_cast<int>(dy));
      frame.SetPixel(static_cast<int>(x), static_cast<int>(y), black ? kBlack : kWhite);
    }
  }
  return frame;
}

Framebuffer SheetFrame(const SheetPageSet& sheets, std::size_t k) {
  const PageSize paper = sheets.LargestPage();
  // The largest page sets the scale, so it is the same for every sheet.
  const double scale = std::sqrt(static_cast<double>(kLargestLabelFrame) / (paper.width * paper.height));
  FrameCanvas canvas(paper.width, paper.height, std::min(scale, static_cast<double>(kPixelsDown)));
  sheets.DrawSheet(k, canvas);
  return std::move(canvas.frame());
}

int ShowInTerminal(std::size_t count, const std::function<Framebuffer(std::size_t)>& frame, const char* what,
                   const std::string& name, int skipped) {
  FrameTerminal terminal("morvview");
  if (!terminal.ok()) {
    std::fputs("morvview: --png OUT.png or --pdf OUT.pdf write the labels to a file instead\n", stderr);
    return 1;
  }
  std::size_t k = 0;
  while (k < count) {
    GraphicsFrame() = frame(k);
    k = StepLabel(ShowFrameAndReadKey(StatusLine(what, k, count, name, skipped)), k, count);
  }
  return 0;
}

}  // namespace morv
