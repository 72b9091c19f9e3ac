// A page drawn in pixels onto a frame of the graphics screen, for the
// terminal: white paper, the printer's dots black (a pixel black where any
// dot falls into it), boxes black, cell outlines light grey. It draws the
// dot look; characters as text it leaves out.
#pragma once
#include "common/graphics/framebuffer.h"
#include "common/render/page_canvas.h"

namespace morv {

class FrameCanvas : public PageCanvas {
 public:
  // A page `width` by `height` points at `scale` pixels a point.
  FrameCanvas(double width, double height, double scale);

  void Characters(double, double, double, double, std::string_view) override {}
  void Box(double x, double y, double width, double height) override;
  void Dots(double x, double y, double dot_width, double dot_height, const LabelPage& dots) override;
  void Outline(const SheetArea& box, LabelShape shape, double radius) override;

  Framebuffer& frame() { return frame_; }

 private:
  double scale_;
  Framebuffer frame_;
};

}  // namespace morv
