// A PNG file read back whole, for tests that check the pixels written.
#pragma once
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morv {

struct PngPixels {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> pixels;  // row after row in the format asked for; empty when unreadable
};

// `format`: PNG_FORMAT_GRAY, PNG_FORMAT_RGB ...
inline PngPixels ReadPng(const std::string& path, png_uint_32 format) {
  PngPixels out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = format;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return PngPixels{};
  out.width = image.width;
  out.height = image.height;
  return out;
}

}  // namespace morv
