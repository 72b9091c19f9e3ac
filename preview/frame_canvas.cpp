/*
 * Draws a page measured in points onto a pixel frame, multiplying positions and sizes by scale_.
 * The constructor lays down white paper and the other methods paint over it, so where two marks
 * meet the later call wins. Dots goes through the pixels rather than the dots, which keeps thin
 * strokes visible when several dots share a pixel.
 */
#include "preview/frame_canvas.h"

#include <algorithm>
#include <cmath>

#include "common/text/screen_grid.h"

namespace morv {
namespace {

// Rounds down but gives at least 1, so a tiny page still has a frame.
int Pixels(double points, double scale) { return std::max(1, static_cast<int>(points * scale)); }

}  // namespace

FrameCanvas::FrameCanvas(double width, double height, double scale)
    : scale_(scale), frame_(Pixels(width, scale), Pixels(height, scale)) {
  frame_.Bar(0, 0, frame_.MaxX(), frame_.height() - 1, kWhite);
}

void FrameCanvas::Box(double x, double y, double width, double height) {
  // Bar takes its far corner as included, hence the - 1: at scale 2, x 10 and width 5 fill pixels
  // 20 to 29, and a box starting at 15 begins at 30.
  frame_.Bar(static_cast<int>(x * scale_), static_cast<int>(y * scale_),
             static_cast<int>((x + width) * scale_) - 1, static_cast<int>((y + height) * scale_) - 1, kBlack);
}

void FrameCanvas::Dots(double x, double y, double dot_width, double dot_height, const LabelPage& dots) {
  const double dw = dot_width * scale_, dh = dot_height * scale_, x0 = x * scale_, y0 = y * scale_;
  const int px1 = static_cast<int>(std::floor(x0)), py1 = static_cast<int>(std::floor(y0));
  const int px2 = static_cast<int>(std::ceil(x0 + dw * dots.width)), py2 = static_cast<int>(std::ceil(y0 + dh * dots.height));
  for (int py = std::max(0, py1); py < std::min(py2, frame_.height()); ++py) {
    // The dot rows and columns under this pixel.
    const int r1 = std::max(0, static_cast<int>((py - y0) / dh));
    // At least one row is looked at, even where a dot is larger than a pixel. With y0 = 0 and dh =
    // 0.5, pixel 3 covers rows 6 and 7; the upper limit 8 is left out.
    const int r2 = std::min(dots.height, std::max(r1 + 1, static_cast<int>(std::ceil((py + 1 - y0) / dh))));
    for (int px = std::max(0, px1); px < std::min(px2, frame_.width()); ++px) {
      const int c1 = std::max(0, static_cast<int>((px - x0) / dw));
      const int c2 = std::min(dots.width, std::max(c1 + 1, static_cast<int>(std::ceil((px + 1 - x0) / dw))));
      bool black = false;
      for (int r = r1; r < r2 && !black; ++r)
        for (int c = c1; c < c2 && !black; ++c) black = dots.Dot(c, r);
      if (black) frame_.SetPixel(px, py, kBlack);
    }
  }
}

// The corner radius is ignored: a rectangle gets square corners here.
void FrameCanvas::Outline(const SheetArea& box, LabelShape shape, double) {
  const int x1 = static_cast<int>(box.x * scale_), y1 = static_cast<int>(box.y * scale_);
  const int x2 = static_cast<int>((box.x + box.width) * scale_), y2 = static_cast<int>((box.y + box.height) * scale_);
  if (shape == LabelShape::kRectangle) {
    frame_.Line(x1, y1, x2, y1, kLightGrey);
    frame_.Line(x2, y1, x2, y2, kLightGrey);
    frame_.Line(x2, y2, x1, y2, kLightGrey);
    frame_.Line(x1, y2, x1, y1, kLightGrey);
    return;
  }
  // A round or oval label: its ellipse, point by point.
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0, rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  // Enough points to leave no gaps in a circle: with both radii 50, 400 steps go round some 314
  // pixels.
  const int steps = std::max(16, static_cast<int>(4 * (rx + ry)));
  for (int k = 0; k < steps; ++k) {
    const double a = 2 * M_PI * k / steps;
    frame_.SetPixel(static_cast<int>(std::lround(cx + rx * std::cos(a))), static_cast<int>(std::lround(cy + ry * std::sin(a))),
                    kLightGrey);
  }
}

}  // namespace morv
