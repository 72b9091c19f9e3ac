// PNG files through libpng, written row by row: the framebuffer in its
// sixteen colours for a person to look at, the preview's label roll, a
// picture at its printed size.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/graphics/framebuffer.h"

struct png_struct_def;
struct png_info_def;

namespace morv {

struct PngFormat {
  int width = 0, height = 0;
  // One byte a pixel: a grey level, or with a palette (0xRRGGBB each) an
  // index into it.
  std::vector<uint32_t> palette;
  // Stored in the file when above 0, so that the image prints at its size.
  int pixels_per_inch = 0;
  // Bits a pixel, 8 or (grey only) 1, 2 or 4: then the rows come packed,
  // the leftmost pixel in the high bits, 0 black and all ones white.
  int bits = 8;
};

class PngWriter {
 public:
  // Creates `path` and writes the header.
  PngWriter(const std::string& path, const PngFormat& format);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // The next row (`format.width` pixels); false once anything has failed.
  bool Row(const uint8_t* pixels);
  // Ends and closes the file; false when anything failed (error() says
  // why), and then a file written in part is removed.
  bool Finish();
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool regular_ = false;  // a file, not a device
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  std::string error_;
};

// The frame in its sixteen colours; false with the reason in `error`.
bool WritePng(const Framebuffer& frame, const std::string& path, std::string& error, int pixels_per_inch = 0);

}  // namespace morv
