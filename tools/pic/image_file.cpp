#include "tools/pic/image_file.h"

namespace morv {

bool ReadImage(std::string_view bytes, GreyImage& image, std::string& error) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return ReadPngImage(bytes, image, error);
  if (bytes.starts_with("P1") || bytes.starts_with("P4")) return ReadPbmImage(bytes, image, error);
  error = "not a PNG or PBM (P1, P4) image";
  return false;
}

std::string TooLarge(int64_t width, int64_t height) {
  if (width * height <= kLargestImage) return "";
  return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
         std::to_string(kLargestImage) + " morvpic reads";
}

}  // namespace morv
