// PNG through libpng's row reader: every colour type, bit depth and
// interlace as the 8-bit grey levels libpng's simplified reader makes of
// them, alpha laid over white. A row at a time: an interlaced image's passes
// come as they are, each pixel to its place.
#include <png.h>

#include <array>
#include <cmath>
#include <vector>

#include "tools/pic/image_file.h"

namespace morv {
namespace {

void ReadBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* in = static_cast<ByteReader*>(png_get_io_ptr(png));
  if (in->Take(data, size) < size) png_error(png, "the image ends early");
}

// libpng's message, kept for the error after its long jump.
void Failed(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void Warned(png_structp, png_const_charp) {}

// The file's own gamma; without one, 16-bit samples are linear and others
// sRGB, as the simplified reader takes them.
png_fixed_point FileGamma(png_structp png, png_infop info) {
  png_fixed_point gamma = PNG_DEFAULT_sRGB;
  if (!png_get_gAMA_fixed(png, info, &gamma) && !png_get_valid(png, info, PNG_INFO_sRGB) &&
      png_get_bit_depth(png, info) == 16)
    gamma = PNG_GAMMA_LINEAR;
  return gamma;
}

// The transformations to 8-bit sRGB greys, as the simplified reader makes
// them: a grey image's alpha laid over white by libpng; a colour image is
// weighed to grey first, and keeps its alpha (true) for OverWhite.
bool ToGrey(png_structp png, png_infop info) {
  const png_byte type = png_get_color_type(png, info);
  const bool alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gamma_fixed(png, PNG_DEFAULT_sRGB, FileGamma(png, info));
  if (!(type & PNG_COLOR_MASK_COLOR)) {
    if (alpha) {
      const png_color_16 white{0, 255, 255, 255, 255};
      png_set_background_fixed(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
    }
    return false;
  }
  png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, -1, -1);
  return alpha;
}

// Grey and alpha pairs to greys over white, in place: laid over in linear
// light, as the simplified reader does.
void OverWhite(uint8_t* row, png_uint_32 pixels) {
  static const struct Tables {
    std::array<double, 256> linear;
    Tables() {
      for (std::size_t v = 0; v < linear.size(); ++v) {
        const double s = static_cast<double>(v) / 255;
        linear[v] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
      }
    }
    static uint8_t Encoded(double l) {
      return static_cast<uint8_t>(std::lround(255 * (l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055)));
    }
  } tables;
  for (png_uint_32 i = 0; i < pixels; ++i) {
    const double alpha = row[2 * i + 1] / 255.0;
    row[i] = Tables::Encoded(tables.linear[row[2 * i]] * alpha + (1 - alpha));
  }
}

// Every pass's rows into `rows`; in a function of its own, so that nothing
// with a destructor lies between libpng's long jump and where it lands.
bool ReadRows(png_structp png, png_infop info, GreyRows& rows, std::vector<uint8_t>& row, std::string& error) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (error = TooLarge(width, height); !error.empty()) return false;
  const bool alpha = ToGrey(png, info);  // to be laid over white here
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != (alpha ? 2 : 1) || png_get_bit_depth(png, info) != 8) {
    error = "no grey levels from its colours";
    return false;
  }
  rows.Size(static_cast<int>(width), static_cast<int>(height));
  row.resize(png_get_rowbytes(png, info));
  const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
  for (int pass = 0; pass < (interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1); ++pass) {
    const png_uint_32 across = interlaced ? PNG_PASS_COLS(width, pass) : width;
    const png_uint_32 down = interlaced ? PNG_PASS_ROWS(height, pass) : height;
    if (across == 0) continue;
    for (png_uint_32 r = 0; r < down; ++r) {
      png_read_row(png, row.data(), nullptr);
      if (alpha) OverWhite(row.data(), across);
      const png_uint_32 y = interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r;
      rows.Pixels(static_cast<int>(y), row.data(), static_cast<int>(across),
                  interlaced ? static_cast<int>(PNG_PASS_START_COL(pass)) : 0,
                  interlaced ? 1 << PNG_PASS_COL_SHIFT(pass) : 1);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool ReadPngImage(ByteReader& in, GreyRows& rows, std::string& error) {
  std::string message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, Failed, Warned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row;
  bool ok = info != nullptr;
  if (ok) {
    png_set_read_fn(png, &in, ReadBytes);
    ok = ReadRows(png, info, rows, row, message);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) error = "PNG: " + (message.empty() ? std::string("out of memory") : message);
  return ok;
}

}  // namespace morv
