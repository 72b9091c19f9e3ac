// An image made into a picture: scaled to the largest size that fits 88 x 52
// dots as it will print (a dot is 1/120 inch wide and 1/72 inch high, the
// image's pixels square), black and white, centred on white.
#pragma once
#include "common/picture_library.h"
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

// `image` as ReadImage gives it, at least 1 x 1. Bytes 0 to 3 and 576 of
// the picture are 0.
PictureImage FitPicture(const GreyImage& image, Conversion conversion);

}  // namespace morv
