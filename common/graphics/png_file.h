// PNG files through libpng, written row by row: the framebuffer in its
// sixteen colours for a person to look at, the preview's label roll, a
// picture at its printed size.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/graphics/framebuffer.h"
#include "common/output_file.h"

struct png_struct_def;
struct png_info_def;

namespace morv {

struct PngFormat {
  int width = 0, height = 0;
  // One byte a pixel: a grey level, or with a palette (0xRRGGBB each) an
  // index into it.
  std::vector<uint32_t> palette;
  // Stored in the file when above 0, so that the image prints at its size.
  int pixels_per_inch = 0;
  // Bits a pixel, 8 or (grey only) 1, 2 or 4: then the rows come packed,
  // the leftmost pixel in the high bits, 0 black and all ones white.
  int bits = 8;
};

// A PNG file written as an output file (common/output_file.h): under a
// temporary name, in place of the file at its path only once complete.
class PngWriter {
 public:
  // Begins the file at `path` and writes the header.
  PngWriter(const std::string& path, const PngFormat& format);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // The next row (`format.width` pixels); false once anything has failed.
  bool Row(const uint8_t* pixels);
  // Ends the file and gives it its name; false when anything failed
  // (error() says why), and then nothing of it is left.
  bool Finish() { return End() && Commit(true); }
  // For several files written one after another: each ended (false as
  // Finish), and once all are, each given its name, its folder synced
  // unless `sync_folder` is false (the caller syncs it once for all).
  bool End();
  bool Commit(bool sync_folder);
  // The folder the file goes into.
  std::string Folder() const { return out_.Folder(); }
  const std::string& error() const { return error_; }

 private:
  OutputFile out_;
  // Over a copy of the output's descriptor, closed before it is committed.
  std::FILE* file_ = nullptr;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  std::string error_;
};

// The frame in its sixteen colours; false with the reason in `error`.
bool WritePng(const Framebuffer& frame, const std::string& path, std::string& error, int pixels_per_inch = 0);

}  // namespace morv
