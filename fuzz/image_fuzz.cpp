// An image from outside as morvpic add reads it: PNG or PBM, a row at a
// time, the greys under each dot summed, made into a picture. The reader
// must give the size once before any pixel and every pixel inside it; the
// picture must be the image's fitted size, at most 88 x 52 dots, centred,
// with nothing outside its dots. A refusal says why in one line of text
// that is safe to show on a terminal.
#include <cstddef>
#include <string>

#include "fuzz/harness.h"
#include "tools/pic/fit_picture.h"

namespace morv {
namespace {

// The reader's rows, looked at on their way to the dots.
class CheckedRows : public GreyRows {
 public:
  explicit CheckedRows(DotGreys& dots) : dots_(dots) {}
  void Size(int width, int height) override {
    Expect(width_ == 0 && width >= 1 && height >= 1 && int64_t{width} * height <= kLargestImage);
    width_ = width;
    height_ = height;
    dots_.Size(width, height);
  }
  void Pixels(int y, const uint8_t* grey, int count, int first, int step) override {
    Expect(width_ > 0 && y >= 0 && y < height_ && count >= 0 && first >= 0 && step >= 1 &&
           (count == 0 || first + int64_t{count - 1} * step < width_));
    dots_.Pixels(y, grey, count, first, step);
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  DotGreys& dots_;
  int width_ = 0, height_ = 0;
};

bool OneLineOfText(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// The picture's unused bytes 0, and no black dot outside the fitted size,
// centred.
bool FittedAndCentred(const PictureImage& picture, DotSize size) {
  if (size.width < 1 || size.width > kPictureWidth || size.height < 1 || size.height > kPictureHeight) return false;
  if (picture[0] || picture[1] || picture[2] || picture[3] || picture[kPictureSize - 1]) return false;
  const int left = (kPictureWidth - size.width) / 2, top = (kPictureHeight - size.height) / 2;
  for (int r = 0; r < kPictureHeight; ++r)
    for (int c = 0; c < kPictureWidth; ++c) {
      const bool inside = r >= top && r < top + size.height && c >= left && c < left + size.width;
      if (!inside && PictureDot(picture, r, c)) return false;
    }
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  ImageInMemory in(Bytes(data, size));
  DotGreys greys;
  CheckedRows rows(greys);
  std::string error;
  if (!ReadImage(in, rows, error)) {
    Expect(OneLineOfText(error));
    return 0;
  }
  Expect(error.empty() && rows.width() > 0);
  const DotSize fitted = FittedSize(rows.width(), rows.height());
  Expect(greys.size().width == fitted.width && greys.size().height == fitted.height);
  for (Conversion way : {Conversion::kThreshold, Conversion::kDither})
    Expect(FittedAndCentred(FitPicture(greys, way), fitted));
  return 0;
}
