// Images read a row at a time, from any source of bytes (a file, or bytes in
// memory, so any bytes can be fed to them): PNG through libpng, PBM (P1 and
// P4) by our own reader. No reader holds more than a few rows of the image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bounded_input.h"

namespace morv {

// More pixels than this are refused before any is decoded.
constexpr int64_t kLargestImage = 64 * 1024 * 1024;

// An image's bytes as they come, a piece at a time.
class ImageBytes {
 public:
  virtual ~ImageBytes() = default;
  // Up to `size` bytes into `data`; 0 at the end (or when they cannot be read).
  virtual std::size_t Read(uint8_t* data, std::size_t size) = 0;
};

class ImageInMemory : public ImageBytes {
 public:
  explicit ImageInMemory(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(uint8_t* data, std::size_t size) override;

 private:
  std::string_view bytes_;
};

// A file the user names, read a piece at a time, and no further than
// kLargestInput.
class ImageFile : public ImageBytes {
 public:
  explicit ImageFile(const std::string& path) : in_(path) {}

  std::size_t Read(uint8_t* data, std::size_t size) override;
  // "cannot open NAME: reason", "cannot read NAME: reason" or that it is
  // too large; "" while it can be read.
  const std::string& error() const { return in_.error(); }

 private:
  BoundedInput in_;
};

// Where a reader puts the image: its size, then its pixels, grey levels 0
// black to 255 white, transparent pixels white (paper). Rows come in any
// order and may come in parts: an interlaced PNG's in passes.
class GreyRows {
 public:
  virtual ~GreyRows() = default;
  // Before any pixel.
  virtual void Size(int width, int height) = 0;
  // `count` pixels of row `y`, pixel i at x = first + i * step.
  virtual void Pixels(int y, const uint8_t* grey, int count, int first, int step) = 0;
};

// The image in `bytes`, told apart by its first bytes, into `rows`; false
// with the reason in `error` when it is no image these readers take.
bool ReadImage(ImageBytes& bytes, GreyRows& rows, std::string& error);

// "2 x 3 pixels" and too many of them, or "" when there are not.
std::string TooLarge(int64_t width, int64_t height);

// The bytes of an image as its readers take them: looked at before they
// are taken, and taken a byte or a run at a time.
class ByteReader {
 public:
  explicit ByteReader(ImageBytes& source) : source_(source) {}

  // The next byte, or -1 at the end.
  int Peek();
  int Next();
  // Up to `size` bytes; fewer only at the end.
  std::size_t Take(uint8_t* data, std::size_t size);
  // Whether the bytes begin with `magic` (nothing is taken).
  bool StartsWith(std::string_view magic);

 private:
  bool Fill(std::size_t wanted);

  ImageBytes& source_;
  std::string buffer_;
  std::size_t at_ = 0;
};

bool ReadPngImage(ByteReader& in, GreyRows& rows, std::string& error);
bool ReadPbmImage(ByteReader& in, GreyRows& rows, std::string& error);

}  // namespace morv
