/*
 * Streams an image to disk through libpng, a row at a time, over a stdio stream on a copy of the
 * output file's descriptor. The constructor writes the header, rows follow top to bottom, then the
 * end step closes the stream and the commit step puts the file in place. The first failure stays
 * in error_, which the later steps test before doing their work. WritePng runs that sequence for a
 * framebuffer.
 */
#include "common/graphics/png_file.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/platform/terminal_colours.h"

namespace morv {
namespace {

void PngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng's error handler must not return; this jumps to the setjmp in Guarded, which must still
  // be on the stack.
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// libpng's own writer says only "Write Error"; this one says why.
void WriteToFile(png_structp png, png_bytep data, std::size_t size) {
  if (std::fwrite(data, 1, size, static_cast<std::FILE*>(png_get_io_ptr(png))) != size)
    png_error(png, std::strerror(errno));
}
void FlushFile(png_structp png) { std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))); }

// Runs one libpng call; false when it failed. Its long jump lands here, so
// it never passes an object with a destructor.
template <class Call>
bool Guarded(png_structp png, Call call) {
  if (setjmp(png_jmpbuf(png))) return false;
  call();
  return true;
}

}  // namespace

PngWriter::PngWriter(const std::string& path, const PngFormat& format) {
  if (!out_.Begin(path, error_)) return;
  // fclose will close this copy, so out_ keeps its own descriptor open until it is committed or
  // abandoned.
  const int copy = dup(out_.fd());
  file_ = copy >= 0 ? fdopen(copy, "wb") : nullptr;
  if (!file_) {
    error_ = std::strerror(errno);
    if (copy >= 0) close(copy);
    return;
  }
  // A label roll is megabytes: written in pieces of 64 KiB, not of stdio's 4.
  std::setvbuf(file_, nullptr, _IOFBF, 64 * 1024);
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error_, PngError, PngWarning);
  info_ = png_ ? png_create_info_struct(png_) : nullptr;
  if (!info_) {
    error_ = "out of memory";
    return;
  }
  // Built outside the guarded call, as a long jump over the vector would skip its destructor.
  std::vector<png_color> palette;
  for (uint32_t rgb : format.palette)
    palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)});
  // Rounded to the nearest: 300 pixels an inch is 11811.02 a metre, stored as 11811. 0 stays 0,
  // and no resolution is written.
  const auto per_metre = static_cast<png_uint_32>(format.pixels_per_inch / 0.0254 + 0.5);
  const png_structp png = png_;
  const png_infop info = info_;
  Guarded(png, [&] {
    png_set_write_fn(png, file_, WriteToFile, FlushFile);
    png_set_IHDR(png, info, static_cast<png_uint_32>(format.width), static_cast<png_uint_32>(format.height), format.bits,
                 palette.empty() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (per_metre > 0) png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
    // A label roll of 16,000 rows deflates in under half the default
    // level's time, into a file a third larger.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
  });
}

PngWriter::~PngWriter() {
  if (png_) png_destroy_write_struct(&png_, &info_);
  if (file_) std::fclose(file_);
}

bool PngWriter::Row(const uint8_t* pixels) {
  if (!error_.empty()) return false;
  const png_structp png = png_;
  return Guarded(png, [&] { png_write_row(png, pixels); });
}

bool PngWriter::End() {
  if (error_.empty()) {
    const png_structp png = png_;
    const png_infop info = info_;
    // The result can be ignored: on failure PngError has already filled error_.
    Guarded(png, [&] { png_write_end(png, info); });
  }
  if (png_) png_destroy_write_struct(&png_, &info_);
  // Closing writes out what is still buffered, so a full disk may show only here. An earlier error
  // is kept, being the cause.
  if (file_ && std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
  // Keeps the destructor from closing the stream again.
  file_ = nullptr;
  if (error_.empty()) out_.Written();
  if (!error_.empty()) out_.Abandon();
  return error_.empty();
}

bool PngWriter::Commit(bool sync_folder) {
  if (error_.empty()) out_.Commit(error_, sync_folder);
  return error_.empty();
}

bool WritePng(const Framebuffer& frame, const std::string& path, std::string& error, int pixels_per_inch) {
  PngFormat format{frame.width(), frame.height(), {}, pixels_per_inch};
  for (int c = 0; c < 16; ++c) format.palette.push_back(VgaRgb(c));
  PngWriter png(path, format);
  std::vector<uint8_t> row(static_cast<std::size_t>(frame.width()));
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) row[static_cast<std::size_t>(x)] = frame.Pixel(x, y);
    // Finish then returns false, as error_ is set, and the reason is passed on.
    if (!png.Row(row.data())) break;
  }
  if (png.Finish()) return true;
  error = png.error();
  return false;
}

}  // namespace morv
