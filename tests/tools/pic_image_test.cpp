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

// The whole image as a reader gives it, and whether it was told the size.
struct Collected : GreyRows {
  int width = 0, height = 0;
  bool sized = false;
  std::vector<uint8_t> grey;

  void Size(int w, int h) override {
    width = w;
    height = h;
    sized = true;
    grey.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  }
  void Pixels(int y, const uint8_t* g, int count, int first, int step) override {
    for (int i = 0; i < count; ++i) grey[static_cast<std::size_t>(y * width + first + i * step)] = g[i];
  }
};

bool Read(const std::string& bytes, GreyRows& rows, std::string& error) {
  ImageInMemory in(bytes);
  return ReadImage(in, rows, error);
}

// The greys of `width` x `height` pixels, fed row by row, summed for a picture.
DotGreys Greys(int width, int height, const std::vector<uint8_t>& grey) {
  DotGreys greys;
  greys.Size(width, height);
  for (int y = 0; y < height; ++y) greys.Pixels(y, &grey[static_cast<std::size_t>(y * width)], width, 0, 1);
  return greys;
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
    Collected image;
    std::string error;
    ASSERT_TRUE(Read(c.bytes, image, error)) << c.what << ": " << error;
    EXPECT_EQ(image.width, c.width) << c.what;
    EXPECT_EQ(image.height, c.height) << c.what;
    EXPECT_EQ(image.grey, c.grey) << c.what;
  }
}

// A PNG written by libpng's row writer: `data` holds the rows one after the
// other as the colour type and depth lay them out.
std::string RowPng(int width, int height, int colour_type, int depth, int interlace, const std::vector<uint8_t>& data) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep d, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(d), n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colour_type,
               interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_bytep> rows;
  const std::size_t stride = data.size() / static_cast<std::size_t>(height);
  for (int y = 0; y < height; ++y) rows.push_back(const_cast<png_bytep>(&data[static_cast<std::size_t>(y) * stride]));
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// What libpng's simplified reader makes of `png`: grey over white.
std::vector<uint8_t> SimplifiedGreys(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
  const png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, grey.data(), 0, nullptr)) return {};
  return grey;
}

// Every kind of PNG, read a row at a time, gives the greys libpng's own
// reader of the whole image gives: colours weighed, alpha over white,
// palettes, 16-bit samples, and the passes of an interlaced image each
// pixel in its place.
TEST(ImageRead, EveryKindOfPngGivesTheGreysOfLibpngsWholeImageReader) {
  constexpr int w = 13, h = 11;  // passes of every width, some empty
  std::vector<uint8_t> grey, grey_alpha, rgb, rgba, deep;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto v = static_cast<uint8_t>((x * 37 + y * 91) % 256), a = static_cast<uint8_t>((x * y * 29) % 256);
      grey.push_back(v);
      grey_alpha.insert(grey_alpha.end(), {v, a});
      rgb.insert(rgb.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2)});
      rgba.insert(rgba.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2), a});
      deep.insert(deep.end(), {v, static_cast<uint8_t>(x * 13), a, static_cast<uint8_t>(y)});
    }
  std::vector<uint8_t> two_bit;  // four pixels a byte
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < (w + 3) / 4; ++x) two_bit.push_back(static_cast<uint8_t>(0x1B * (x + y)));
  struct Case {
    const char* what;
    std::string png;
  } cases[] = {
      {"grey", RowPng(w, h, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, grey)},
      {"grey, interlaced", RowPng(w, h, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_ADAM7, grey)},
      {"grey of 2 bits, interlaced", RowPng(w, h, PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_ADAM7, two_bit)},
      {"grey and alpha, interlaced", RowPng(w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_ADAM7, grey_alpha)},
      {"colour", RowPng(w, h, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, rgb)},
      {"colour and alpha, interlaced", RowPng(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, rgba)},
      {"grey and alpha of 16 bits", RowPng(w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE, deep)},
      {"a palette with transparency", PngBytes(w, h, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, {})},
  };
  // The palette image: colour-mapped pixels from the simplified writer.
  {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = 4;
    const uint8_t colours[] = {0, 0, 0, 255, 255, 0, 0, 128, 10, 200, 30, 0, 90, 90, 90, 255};
    std::vector<uint8_t> index;
    for (int i = 0; i < w * h; ++i) index.push_back(static_cast<uint8_t>(i % 4));
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, index.data(), 0, colours);
    cases[7].png.resize(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, cases[7].png.data(), &size, 0, index.data(), 0, colours));
    cases[7].png.resize(size);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> want = SimplifiedGreys(c.png);
    ASSERT_EQ(want.size(), static_cast<std::size_t>(w * h));
    Collected image;
    std::string error;
    ASSERT_TRUE(Read(c.png, image, error)) << error;
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.grey, want);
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
    Collected image;
    std::string error;
    EXPECT_FALSE(Read(c.bytes, image, error)) << c.error;
    if (c.error.ends_with('*')) EXPECT_EQ(error.rfind(c.error.substr(0, c.error.size() - 1), 0), 0u) << error;
    else EXPECT_EQ(error, c.error);
    if (c.error.find("more than") != std::string::npos) {
      EXPECT_FALSE(image.sized) << "room made for " << c.error;
    }
  }
}

// A file read in pieces: its image as from memory; a file that cannot be
// read says so, whatever the reader made of the bytes it got.
TEST(ImageRead, FromAFileInPieces) {
  ScratchDir dir;
  const std::string png = BlocksPng(FrameAndDiagonal());
  WriteBytes("a.png", png);
  ImageFile file("a.png");
  DotGreys from_file, from_memory;
  std::string error;
  ASSERT_TRUE(ReadImage(file, from_file, error)) << error;
  ASSERT_TRUE(Read(png, from_memory, error)) << error;
  EXPECT_EQ(file.error(), "");
  EXPECT_EQ(from_file.Means(), from_memory.Means());
  ImageFile folder(".");
  EXPECT_FALSE(ReadImage(folder, from_file, error));
  EXPECT_EQ(folder.error(), "cannot read .: Is a directory");
  ImageFile missing("none.png");
  EXPECT_EQ(missing.error(), "cannot open none.png: No such file or directory");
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
    const DotGreys black = Greys(c.width, c.height, std::vector<uint8_t>(static_cast<std::size_t>(c.width * c.height), 0));
    const Box b = BlackBox(FitPicture(black, Conversion::kThreshold));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom, b.black}),
              (std::vector<int>{c.box.left, c.box.top, c.box.right, c.box.bottom, c.box.black}))
        << c.width << " x " << c.height;
  }
  // A dark top left quarter stays at the top left.
  std::vector<uint8_t> quarter(1600, 255);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) quarter[static_cast<std::size_t>(y * 40 + x)] = 30;
  const Box q = BlackBox(FitPicture(Greys(40, 40, quarter), Conversion::kThreshold));
  EXPECT_EQ((std::vector<int>{q.left, q.top, q.right, q.bottom}), (std::vector<int>{0, 0, 43, 25}));
}

TEST(FitPicture, DitheringKeepsGreysAsPatternsAndBlackAndWhiteAsTheyAre) {
  const DotGreys grey = Greys(264, 260, std::vector<uint8_t>(264 * 260, 128));
  EXPECT_EQ(BlackBox(FitPicture(grey, Conversion::kThreshold)).black, 0);
  const Box half = BlackBox(FitPicture(grey, Conversion::kDither));
  EXPECT_GT(half.black, 88 * 52 * 2 / 5);
  EXPECT_LT(half.black, 88 * 52 * 3 / 5);
  EXPECT_EQ((std::vector<int>{half.left, half.top, half.right, half.bottom}), (std::vector<int>{0, 0, 87, 51}))
      << "spread over the whole picture";
  DotGreys shape;
  std::string error;
  ASSERT_TRUE(Read(BlocksPng(FrameAndDiagonal()), shape, error)) << error;
  EXPECT_EQ(FitPicture(shape, Conversion::kDither), FrameAndDiagonal());
  EXPECT_EQ(FitPicture(shape, Conversion::kThreshold), FrameAndDiagonal());
}

// A ramp from black on the left to white on the right, 88 x 5 pixels: 88 x 3
// dots, each column of dots one grey. Each dot passes what it is made
// lighter or darker than its grey on to its neighbours, 7/16 to the right,
// 3/16, 5/16 and 1/16 to the lower left, below and lower right (rounded
// towards zero); any other weights give other dots.
TEST(FitPicture, DitheringSpreadsEachDotsErrorByFloydSteinbergsWeights) {
  std::vector<uint8_t> ramp;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 88; ++x) ramp.push_back(static_cast<uint8_t>(x * 255 / 87));
  const PictureImage picture = FitPicture(Greys(88, 5, ramp), Conversion::kDither);
  const char* const rows[] = {
      "##########################.###.##.##.#.#.#.#.#.#.#.#..#..#...#..........................",
      "##############.##.#.#.#.#.##.##.##.#.##.#.#.#.#.#..#.#.#..#.#..#.#.#.#..#...............",
      "###########.###############.#.##.#.##.#.##.#.#.#.#..#...#....#............#..#..........",
  };
  for (int r = 0; r < kPictureHeight; ++r) {
    std::string dots;
    for (int c = 0; c < kPictureWidth; ++c) dots += PictureDot(picture, r, c) ? '#' : '.';
    // Centred: the three rows of dots are rows 24 to 26.
    EXPECT_EQ(dots, r >= 24 && r <= 26 ? rows[r - 24] : std::string(88, '.')) << "row " << r;
  }
}

}  // namespace
}  // namespace morv
