// An image made into a picture: scaled to the largest size that fits 88 x 52
// dots as it will print (a dot is 1/120 inch wide and 1/72 inch high, the
// image's pixels square), black and white, centred on white.
#pragma once
#include <cstdint>
#include <vector>

#include "common/list/picture_library.h"
#include "tools/pic/image_file.h"

namespace morv {

// How grey becomes black or white: each dot by itself (darker than half
// grey is black), or with Floyd-Steinberg error diffusion, which keeps the
// shades of a photograph as patterns of dots.
enum class Conversion { kThreshold, kDither };

struct DotSize {
  int width, height;
};
// The dots a `width` x `height` pixel image covers at printed proportions.
DotSize FittedSize(int width, int height);

// The mean grey of the pixels under each dot of the fitted size, summed as
// the rows are read: the image itself is never held.
class DotGreys : public GreyRows {
 public:
  void Size(int width, int height) override;
  void Pixels(int y, const uint8_t* grey, int count, int first, int step) override;

  DotSize size() const { return size_; }
  // Row after row, size().width a row.
  std::vector<int> Means() const;

 private:
  // Where each dot's pixels begin and end, across and down.
  struct Span {
    int64_t begin, end;
  };
  DotSize size_{0, 0};
  std::vector<Span> across_, down_;
  std::vector<int64_t> sums_;
};

// The dots of an image read into `greys` (at least 1 x 1). Bytes 0 to 3 and
// 576 of the picture are 0.
PictureImage FitPicture(const DotGreys& greys, Conversion conversion);

}  // namespace morv
