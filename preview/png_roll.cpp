#include "preview/png_roll.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace morv {
namespace {

constexpr png_byte kWhite = 0xFF, kBlack = 0x00, kCutLine = 0xB0;

void PngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// Runs one libpng call; false when it failed. Its long jump lands here, so
// it never passes an object with a destructor.
template <class Call>
bool Guarded(png_structp png, Call call) {
  if (setjmp(png_jmpbuf(png))) return false;
  call();
  return true;
}

bool WriteRows(png_structp png, png_infop info, std::FILE* file, const Paper& paper, const LabelCuts& cuts,
               png_uint_32 height) {
  const auto width = static_cast<png_uint_32>(cuts.width * kPixelsAcross);
  const auto per_metre = static_cast<png_uint_32>(kPixelsPerInch / 0.0254 + 0.5);
  bool ok = Guarded(png, [&] {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
  });
  std::vector<png_byte> line(width), cut(width);
  for (std::size_t k = 0; ok && k < cuts.size(); ++k) {
    const LabelPage page = MakeLabelPage(paper, cuts, k);
    for (int y = 0; ok && y < page.height; ++y) {
      for (int x = 0; x < page.width; ++x)
        std::memset(&line[static_cast<std::size_t>(x * kPixelsAcross)], page.Dot(x, y) ? kBlack : kWhite,
                    kPixelsAcross);
      for (int p = 0; ok && p < kPixelsDown; ++p) {
        png_byte* row = line.data();
        if (k > 0 && y == 0 && p == 0) {
          for (std::size_t i = 0; i < line.size(); ++i) cut[i] = line[i] == kWhite ? kCutLine : line[i];
          row = cut.data();
        }
        ok = Guarded(png, [&] { png_write_row(png, row); });
      }
    }
  }
  return ok && Guarded(png, [&] { png_write_end(png, info); });
}

}  // namespace

bool WriteRollPng(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error) {
  uint64_t height = 0;
  for (std::size_t k = 0; k < cuts.size(); ++k)
    height += static_cast<uint64_t>(cuts.bottoms[k] - cuts.tops[k]) * kPixelsDown;
  if (height == 0 || height > PNG_UINT_31_MAX) {
    error = height == 0 ? "no labels" : "too many labels for one picture";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = info && WriteRows(png, info, file, paper, cuts, static_cast<png_uint_32>(height));
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok && error.empty()) error = "out of memory";
  return ok;
}

}  // namespace morv
