/*
 * Draws into one row-by-row array of colour numbers, one byte a pixel, clipped to the frame.
 * Drawing also widens a single box around the pixels set, clipped points left out; Line gets both
 * by going through SetPixel. Words and pictures are separate lists that drawing does not touch, so
 * the caller records them itself, and Clear empties them with the pixels.
 */
#include "common/graphics/framebuffer.h"

#include <algorithm>
#include <cstdlib>

namespace morv {

Framebuffer::Framebuffer(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

uint8_t Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Framebuffer::SetPixel(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour & 0x0F;
  Grow(x, y, x, y);
}

void Framebuffer::SetRow(int x, int y, std::span<const uint8_t> colours) {
  // With x = -3 and 10 colours on a wide frame, first is 0 and last is 6, so colours 3 to 9 are
  // copied. They are not masked, so they must already be 0 to 15.
  const int first = std::max(x, 0), last = std::min<int>(x + static_cast<int>(colours.size()), width_) - 1;
  if (y < 0 || y >= height_ || first > last) return;
  std::copy(colours.begin() + (first - x), colours.begin() + (last - x + 1),
            pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + first);
  Grow(first, y, last, y);
}

void Framebuffer::Bar(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + x1, row + x2 + 1, static_cast<uint8_t>(colour & 0x0F));
  }
  Grow(x1, y1, x2, y2);
}

void Framebuffer::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
  // Bresenham's line with dy kept negative, so one error term serves all slopes: from (0,0) to
  // (3,1) err starts at 2 and the points are (0,0), (1,0), (2,1), (3,1).
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    SetPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    // Taken once, so both tests see the error from before either step.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Framebuffer::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  drawn_ = PixelBox{};
  words_.clear();
  pictures_.clear();
}

PixelBox Framebuffer::DrawnOrAll() const { return drawn_.Empty() ? PixelBox{0, 0, width_ - 1, height_ - 1} : drawn_; }

void Framebuffer::KeepWords(FrameWords words) {
  // One shared pixel is enough to drop the earlier words whole.
  std::erase_if(words_, [&](const FrameWords& w) { return Overlap(w.area, words.area); });
  words_.push_back(std::move(words));
}

void Framebuffer::KeepPicture(PixelBox box) {
  if (std::find(pictures_.begin(), pictures_.end(), box) == pictures_.end()) pictures_.push_back(box);
}

int Commonest(const ColourCounts& part, const ColourCounts& whole) {
  int best = 0;
  for (int c = 1; c < 16; ++c)
    if (part[c] > part[best] || (part[c] == part[best] && whole[c] < whole[best])) best = c;
  return best;
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
  return !a.Empty() && !b.Empty() && a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

void Framebuffer::Grow(int x1, int y1, int x2, int y2) {
  // The empty box has its corner at (0,0); merging with it would stretch the result to the top
  // left.
  if (drawn_.Empty()) {
    drawn_ = {x1, y1, x2, y2};
    return;
  }
  drawn_ = {std::min(drawn_.x1, x1), std::min(drawn_.y1, y1), std::max(drawn_.x2, x2), std::max(drawn_.y2, y2)};
}

}  // namespace morv
