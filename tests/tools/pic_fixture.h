// What morvpic's tests share: a scratch directory, the program run
// in-process with what it wrote, PNG files made by libpng's own writer, and
// a picture drawn at 3 x 5 pixels a dot, which fills 88 x 52 dots exactly.
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/list/picture_library.h"
#include "common/run_error.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tools/pic/morvpic.h"

namespace morv {

struct PicRun {
  int rc;
  std::string out, err;
};

// `pixels` in libpng's simplified `format` (PNG_FORMAT_GRAY, _RGBA ...).
inline std::string PngBytes(int width, int height, png_uint_32 format, const std::vector<uint8_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) return "";
  bytes.resize(size);
  return bytes;
}

// Grey pixels, 264 x 260: each dot of the picture 3 wide and 5 high.
inline std::vector<uint8_t> DotBlocks(const PictureImage& picture) {
  std::vector<uint8_t> grey;
  for (int y = 0; y < kPictureHeight * 5; ++y)
    for (int x = 0; x < kPictureWidth * 3; ++x) grey.push_back(PictureDot(picture, y / 5, x / 3) ? 0 : 255);
  return grey;
}
inline std::string BlocksPng(const PictureImage& picture) {
  return PngBytes(kPictureWidth * 3, kPictureHeight * 5, PNG_FORMAT_GRAY, DotBlocks(picture));
}

// A frame along the edges and a diagonal from the top left: a mirrored or
// shifted picture shows at once.
inline PictureImage FrameAndDiagonal() {
  PictureImage p{};
  for (int r = 0; r < kPictureHeight; ++r)
    for (int c = 0; c < kPictureWidth; ++c)
      SetPictureDot(p, r, c, r == 0 || r == kPictureHeight - 1 || c == 0 || c == kPictureWidth - 1 || c == r);
  return p;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Bytes(const PictureImage& p) { return std::string(p.begin(), p.end()); }

class PicTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRunErrorThrows(true); }
  void TearDown() override { SetRunErrorThrows(false); }

  static PicRun Pic(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int rc = RunPic(args, out, err);
    return {rc, out.str(), err.str()};
  }

  ScratchDir dir;
};

}  // namespace morv
