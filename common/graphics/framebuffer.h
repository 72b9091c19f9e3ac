// A screen of pixels in the sixteen VGA colours, 640 x 480 unless asked
// otherwise, that remembers the box around everything drawn on it, and the
// words and pictures a program says it drew: a terminal without pixels
// writes those words as text and shows only the pictures in symbols.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace morv {

constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 480;

// Corners included; empty when x2 < x1.
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < x1 || y2 < y1; }
  int Width() const { return Empty() ? 0 : x2 - x1 + 1; }
  int Height() const { return Empty() ? 0 : y2 - y1 + 1; }
  bool operator==(const PixelBox&) const = default;
};

// Words drawn on the frame, kept as their text too.
struct FrameWords {
  int x = 0, y = 0;  // top left, as drawn
  std::string text;  // code page 437
  uint8_t fg = 15, bg = 0;
  PixelBox area;          // what they were drawn over
  bool centred = false;   // centred across the screen
};

class Framebuffer {
 public:
  explicit Framebuffer(int width = kGraphicsWidth, int height = kGraphicsHeight);

  int width() const { return width_; }
  int height() const { return height_; }
  int MaxX() const { return width_ - 1; }

  // Colour 0 to 15; 0 outside the screen.
  uint8_t Pixel(int x, int y) const;
  // Points outside the screen are left out.
  void SetPixel(int x, int y, uint8_t colour);
  // Pixels side by side from (x, y) rightwards, one colour (0 to 15) each;
  // those outside the screen are left out.
  void SetRow(int x, int y, std::span<const uint8_t> colours);
  // A solid bar between two corners given in any order.
  void Bar(int x1, int y1, int x2, int y2, uint8_t colour);
  void Line(int x1, int y1, int x2, int y2, uint8_t colour);
  // All black, nothing drawn.
  void Clear();
  PixelBox Drawn() const { return drawn_; }
  // The drawn box, or the whole frame when nothing is drawn.
  PixelBox DrawnOrAll() const;

  // Words drawn over `words.area`, in place of earlier words there.
  void KeepWords(FrameWords words);
  // A picture drawn in `box` (once, however often it is drawn there).
  void KeepPicture(PixelBox box);
  const std::vector<FrameWords>& Words() const { return words_; }
  const std::vector<PixelBox>& Pictures() const { return pictures_; }

 private:
  void Grow(int x1, int y1, int x2, int y2);

  int width_, height_;
  std::vector<uint8_t> pixels_;
  PixelBox drawn_;
  std::vector<FrameWords> words_;
  std::vector<PixelBox> pictures_;
};

// How many pixels of each colour a part holds.
using ColourCounts = std::array<long, 16>;
// The colour most of `part` has; on a tie the one `whole` has least of, so
// lines and dots stay over their background.
int Commonest(const ColourCounts& part, const ColourCounts& whole);

// Whether two boxes share a pixel.
bool Overlap(const PixelBox& a, const PixelBox& b);

}  // namespace morv
