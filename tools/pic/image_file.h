// Images read from their bytes alone (no file, no terminal), so any bytes
// can be fed to them: PNG through libpng, PBM (P1 and P4) by our own reader.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// More pixels than this are refused before any is decoded.
constexpr int64_t kLargestImage = 64 * 1024 * 1024;

// Grey levels row after row, 0 black to 255 white; transparent pixels are
// white (paper).
struct GreyImage {
  int width = 0, height = 0;
  std::vector<uint8_t> grey;

  uint8_t At(int x, int y) const {
    return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The image in `bytes`, told apart by its first bytes; false with the
// reason in `error` when it is no image these readers take.
bool ReadImage(std::string_view bytes, GreyImage& image, std::string& error);

bool ReadPngImage(std::string_view bytes, GreyImage& image, std::string& error);
bool ReadPbmImage(std::string_view bytes, GreyImage& image, std::string& error);

// "2 x 3 pixels" and too many of them, or "" when there are not.
std::string TooLarge(int64_t width, int64_t height);

}  // namespace morv
