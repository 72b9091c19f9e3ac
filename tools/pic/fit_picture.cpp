#include "tools/pic/fit_picture.h"

#include <algorithm>
#include <vector>

#include "common/render/paper.h"

namespace morv {
namespace {

// n / d to the nearest whole number, halves up.
int64_t Rounded(int64_t n, int64_t d) { return (2 * n + d) / (2 * d); }

// Where each of `dots` begins and ends among `pixels`: as many pixels
// each as fall to it, at least one.
template <typename Span>
std::vector<Span> Spans(int64_t pixels, int dots) {
  std::vector<Span> spans;
  for (int64_t d = 0; d < dots; ++d) {
    const int64_t begin = d * pixels / dots;
    spans.push_back({begin, std::max(begin + 1, (d + 1) * pixels / dots)});
  }
  return spans;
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

void DotGreys::Size(int width, int height) {
  size_ = FittedSize(width, height);
  across_ = Spans<Span>(width, size_.width);
  down_ = Spans<Span>(height, size_.height);
  sums_.assign(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height), 0);
}

void DotGreys::Pixels(int y, const uint8_t* grey, int count, int first, int step) {
  // The pixels' sums for each dot across, then added to the dots of each
  // dot row the image row falls to.
  std::vector<int64_t> row(across_.size(), 0);
  std::size_t from = 0;
  for (int i = 0; i < count; ++i) {
    const int64_t x = first + int64_t{i} * step;
    while (from < across_.size() && across_[from].end <= x) ++from;
    for (std::size_t d = from; d < across_.size() && across_[d].begin <= x; ++d) row[d] += grey[i];
  }
  for (std::size_t r = 0; r < down_.size(); ++r)
    if (down_[r].begin <= y && y < down_[r].end)
      for (std::size_t d = 0; d < row.size(); ++d) sums_[r * row.size() + d] += row[d];
}

std::vector<int> DotGreys::Means() const {
  std::vector<int> means;
  for (const Span& r : down_)
    for (const Span& d : across_)
      means.push_back(static_cast<int>(sums_[means.size()] / ((r.end - r.begin) * (d.end - d.begin))));
  return means;
}

PictureImage FitPicture(const DotGreys& greys, Conversion conversion) {
  const DotSize size = greys.size();
  const std::vector<bool> black = BlackDots(greys.Means(), size, conversion);
  const int left = (kPictureWidth - size.width) / 2, top = (kPictureHeight - size.height) / 2;
  PictureImage picture{};
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      SetPictureDot(picture, top + y, left + x, black[static_cast<std::size_t>(y * size.width + x)]);
  return picture;
}

}  // namespace morv
