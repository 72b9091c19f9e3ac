#include "tools/pic/fit_picture.h"

#include <algorithm>
#include <vector>

#include "preview/paper.h"

namespace morv {
namespace {

// n / d to the nearest whole number, halves up.
int64_t Rounded(int64_t n, int64_t d) { return (2 * n + d) / (2 * d); }

// The mean grey of the pixels under each dot of a `size` box.
std::vector<int> MeanGreys(const GreyImage& image, DotSize size) {
  std::vector<int> greys;
  const int64_t w = image.width, h = image.height;
  for (int y = 0; y < size.height; ++y) {
    const int64_t y1 = y * h / size.height, y2 = std::max(y1 + 1, (y + 1) * h / size.height);
    for (int x = 0; x < size.width; ++x) {
      const int64_t x1 = x * w / size.width, x2 = std::max(x1 + 1, (x + 1) * w / size.width);
      int64_t sum = 0;
      for (int64_t sy = y1; sy < y2; ++sy)
        for (int64_t sx = x1; sx < x2; ++sx) sum += image.At(static_cast<int>(sx), static_cast<int>(sy));
      greys.push_back(static_cast<int>(sum / ((y2 - y1) * (x2 - x1))));
    }
  }
  return greys;
}

// Black where darker than half grey; with dithering, what each dot is made
// lighter or darker than its grey goes on to the dots right of and below it.
std::vector<bool> BlackDots(std::vector<int> greys, DotSize size, Conversion conversion) {
  std::vector<bool> black(greys.size());
  auto at = [&](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x);
  };
  auto spread = [&](int x, int y, int error, int sixteenths) {
    if (x >= 0 && x < size.width && y < size.height) greys[at(x, y)] += error * sixteenths / 16;
  };
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const int grey = greys[at(x, y)];
      black[at(x, y)] = grey < 128;
      if (conversion != Conversion::kDither) continue;
      const int error = grey - (grey < 128 ? 0 : 255);
      spread(x + 1, y, error, 7);
      spread(x - 1, y + 1, error, 3);
      spread(x, y + 1, error, 5);
      spread(x + 1, y + 1, error, 1);
    }
  return black;
}

}  // namespace

DotSize FittedSize(int width, int height) {
  const int64_t w = width, h = height;
  // The picture is 88/120 inch wide and 52/72 inch high; whichever the
  // image fills first sets the scale.
  if (int64_t{kPictureWidth} * kDotsDown * h <= int64_t{kPictureHeight} * kDotsAcross * w) {
    const int64_t dots = Rounded(int64_t{kPictureWidth} * kDotsDown * h, int64_t{kDotsAcross} * w);
    return {kPictureWidth, static_cast<int>(std::clamp<int64_t>(dots, 1, kPictureHeight))};
  }
  const int64_t dots = Rounded(int64_t{kPictureHeight} * kDotsAcross * w, int64_t{kDotsDown} * h);
  return {static_cast<int>(std::clamp<int64_t>(dots, 1, kPictureWidth)), kPictureHeight};
}

PictureImage FitPicture(const GreyImage& image, Conversion conversion) {
  const DotSize size = FittedSize(image.width, image.height);
  const std::vector<bool> black = BlackDots(MeanGreys(image, size), size, conversion);
  const int left = (kPictureWidth - size.width) / 2, top = (kPictureHeight - size.height) / 2;
  PictureImage picture{};
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      SetPictureDot(picture, top + y, left + x, black[static_cast<std::size_t>(y * size.width + x)]);
  return picture;
}

}  // namespace morv
