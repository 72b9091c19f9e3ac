// The image readers over bytes alone, and images made into pictures at
// their printed proportions.
#include <gtest/gtest.h>

#include "tests/tools/pic_fixture.h"
#include "tools/pic/fit_picture.h"
#include "tools/pic/image_file.h"

namespace morv {
namespace {

// A PNG's IHDR saying `width` x `height`, its checksum right: the size is
// all a reader sees before it would make room for the pixels.
std::string PngClaiming(uint32_t width, uint32_t height) {
  std::string png = PngBytes(1, 1, PNG_FORMAT_GRAY, {0});
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<uint8_t>(png[i]);
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  crc ^= 0xFFFFFFFF;
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

TEST(ImageRead, EachFormatGivesItsGreysWithTransparencyWhite) {
  struct Case {
    const char* what;
    std::string bytes;
    int width, height;
    std::vector<uint8_t> grey;
  } cases[] = {
      {"PNG grey", PngBytes(2, 2, PNG_FORMAT_GRAY, {0, 255, 128, 64}), 2, 2, {0, 255, 128, 64}},
      {"PNG colour with alpha: opaque black, transparent black, opaque white",
       PngBytes(3, 1, PNG_FORMAT_RGBA, {0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255}), 3, 1, {0, 255, 255}},
      {"plain PBM, a comment and digits run together", "P1\n# made by hand\n3 2\n1 0 1\n010\n", 3, 2,
       {0, 255, 0, 255, 0, 255}},
      {"raw PBM: rows start at a byte", std::string("P4 10 2\n\x80\x40\xFF\xC0", 12), 10, 2,
       {0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    GreyImage image;
    std::string error;
    ASSERT_TRUE(ReadImage(c.bytes, image, error)) << c.what << ": " << error;
    EXPECT_EQ(image.width, c.width) << c.what;
    EXPECT_EQ(image.height, c.height) << c.what;
    EXPECT_EQ(image.grey, c.grey) << c.what;
  }
}

TEST(ImageRead, RefusesWhatIsNoImageBeforeMakingRoomForIt) {
  const std::string png = PngBytes(4, 4, PNG_FORMAT_GRAY, std::vector<uint8_t>(16, 0));
  struct Case {
    std::string bytes, error;  // an error ending in '*' is a prefix
  } cases[] = {
      {"", "not a PNG or PBM (P1, P4) image"},
      {"GIF89a", "not a PNG or PBM (P1, P4) image"},
      {png.substr(0, png.size() / 2), "PNG: *"},
      {png.substr(0, 8) + "junk", "PNG: *"},
      {PngClaiming(20000, 20000), "PNG: 20000 x 20000 pixels, more than the 67108864 morvpic reads"},
      {"P1 0 3\n", "PBM: no width and height above 0"},
      {"P4\n# no size\n", "PBM: no width and height above 0"},
      {"P1 2 2\n1 0 1", "PBM: the pixels end early"},
      {"P1 2 1\n1 2", "PBM: a character other than 0 or 1 among the pixels"},
      {"P4 16 2\n\xFF\xFF\xFF", "PBM: the pixels end early"},
      {"P4 4 1", "PBM: no white space after the height"},
      {"P4 99999 99999\n", "PBM: 99999 x 99999 pixels, more than the 67108864 morvpic reads"},
      {"P4 99999999999999999999 1\n", "PBM: 67108865 x 1 pixels, more than the 67108864 morvpic reads"},
  };
  for (const Case& c : cases) {
    GreyImage image{1, 1, {7}};
    std::string error;
    EXPECT_FALSE(ReadImage(c.bytes, image, error)) << c.error;
    if (c.error.ends_with('*')) EXPECT_EQ(error.rfind(c.error.substr(0, c.error.size() - 1), 0), 0u) << error;
    else EXPECT_EQ(error, c.error);
    EXPECT_EQ(image.grey, std::vector<uint8_t>{7}) << "the image is left as it was";
  }
}

TEST(FitPicture, TheLargestSizeThatFitsAsItPrints) {
  struct Case {
    int width, height;
    DotSize dots;
  } cases[] = {
      {264, 260, {88, 52}},  // 3 x 5 pixels a dot: every dot one block
      {100, 100, {87, 52}},  // square: 52/72 inch high and as wide
      {400, 100, {88, 13}},  {100, 200, {43, 52}}, {88, 52, {88, 31}},
      {1, 1, {87, 52}},      {10000, 1, {88, 1}},  {1, 10000, {1, 52}},
  };
  for (const Case& c : cases) {
    DotSize d = FittedSize(c.width, c.height);
    EXPECT_EQ(d.width, c.dots.width) << c.width << " x " << c.height;
    EXPECT_EQ(d.height, c.dots.height) << c.width << " x " << c.height;
  }
}

// The box of black dots, or {-1, ...} when there is none.
struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;
  int black = 0;
};
Box BlackBox(const PictureImage& p) {
  Box b{kPictureWidth, kPictureHeight, -1, -1, 0};
  for (int r = 0; r < kPictureHeight; ++r)
    for (int c = 0; c < kPictureWidth; ++c)
      if (PictureDot(p, r, c)) {
        b = {std::min(b.left, c), std::min(b.top, r), std::max(b.right, c), std::max(b.bottom, r), b.black + 1};
      }
  return b;
}

TEST(FitPicture, AShapeIsCentredOnWhiteAndNotMirrored) {
  struct Case {
    int width, height;
    Box box;
  } cases[] = {
      {100, 200, {22, 0, 64, 51, 43 * 52}},
      {400, 100, {0, 19, 87, 31, 88 * 13}},
  };
  for (const Case& c : cases) {
    GreyImage black{c.width, c.height, std::vector<uint8_t>(static_cast<std::size_t>(c.width * c.height), 0)};
    const Box b = BlackBox(FitPicture(black, Conversion::kThreshold));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom, b.black}),
              (std::vector<int>{c.box.left, c.box.top, c.box.right, c.box.bottom, c.box.black}))
        << c.width << " x " << c.height;
  }
  // A dark top left quarter stays at the top left.
  GreyImage quarter{40, 40, std::vector<uint8_t>(1600, 255)};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) quarter.grey[static_cast<std::size_t>(y * 40 + x)] = 30;
  const Box q = BlackBox(FitPicture(quarter, Conversion::kThreshold));
  EXPECT_EQ((std::vector<int>{q.left, q.top, q.right, q.bottom}), (std::vector<int>{0, 0, 43, 25}));
}

TEST(FitPicture, DitheringKeepsGreysAsPatternsAndBlackAndWhiteAsTheyAre) {
  GreyImage grey{264, 260, std::vector<uint8_t>(264 * 260, 128)};
  EXPECT_EQ(BlackBox(FitPicture(grey, Conversion::kThreshold)).black, 0);
  const Box half = BlackBox(FitPicture(grey, Conversion::kDither));
  EXPECT_GT(half.black, 88 * 52 * 2 / 5);
  EXPECT_LT(half.black, 88 * 52 * 3 / 5);
  EXPECT_EQ((std::vector<int>{half.left, half.top, half.right, half.bottom}), (std::vector<int>{0, 0, 87, 51}))
      << "spread over the whole picture";
  GreyImage shape;
  std::string error;
  ASSERT_TRUE(ReadImage(BlocksPng(FrameAndDiagonal()), shape, error)) << error;
  EXPECT_EQ(FitPicture(shape, Conversion::kDither), FrameAndDiagonal());
  EXPECT_EQ(FitPicture(shape, Conversion::kThreshold), FrameAndDiagonal());
}

}  // namespace
}  // namespace morv
