// PNG through libpng's simplified reader: every colour type, bit depth and
// interlace as grey levels, alpha laid over white.
#include <png.h>

#include "tools/pic/image_file.h"

namespace morv {

bool ReadPngImage(std::string_view bytes, GreyImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  if (std::string big = TooLarge(png.width, png.height); !big.empty()) {
    error = "PNG: " + big;
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> grey(static_cast<std::size_t>(png.width) * png.height);
  const png_color paper{255, 255, 255};
  if (!png_image_finish_read(&png, &paper, grey.data(), 0, nullptr)) {
    error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  image = GreyImage{static_cast<int>(png.width), static_cast<int>(png.height), std::move(grey)};
  return true;
}

}  // namespace morv
