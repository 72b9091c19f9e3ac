#include "preview/png_roll.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

#include "common/file_ops.h"
#include "common/graphics/png_file.h"

namespace morv {
namespace {

// A file's labels, drawn.
struct RollFile {
  std::vector<LabelPage> labels;
  int height = 0;   // pixels
  bool grey = false;  // a cut line shows
};

RollFile DrawFile(const LabelPages& pages, std::size_t first, std::size_t end) {
  RollFile file;
  for (std::size_t k = first; k < end; ++k) {
    file.labels.push_back(pages.Page(k));
    const LabelPage& page = file.labels.back();
    file.height += page.height * kPixelsDown;
    // The cut line tints the white dots in the first row of a later label. Where those rows are
    // black throughout there is nothing to tint, and the file stays at one bit a pixel.
    for (int x = 0; k > first && !file.grey && x < page.width; ++x) file.grey = !page.Dot(x, 0);
  }
  return file;
}

// Packed rows of `bits` a pixel, kPixelsAcross pixels a dot: a byte of 8
// dots is 3 * `bits` bytes of pixels, looked up.
class PackedRow {
 public:
  PackedRow(int width, int bits)
      : per_byte_(static_cast<std::size_t>(kPixelsAcross * bits)),
        bytes_(static_cast<std::size_t>((width * bits + 7) / 8)),
        table_(256 * per_byte_) {
    for (int dots = 0; dots < 256; ++dots) {
      uint8_t* out = &table_[static_cast<std::size_t>(dots) * per_byte_];
      std::fill(out, out + per_byte_, 0xFF);
      for (int d = 0; d < 8; ++d)
        if (dots & (0x80 >> d))
          for (int bit = d * kPixelsAcross * bits; bit < (d + 1) * kPixelsAcross * bits; ++bit)
            out[bit / 8] &= static_cast<uint8_t>(~(0x80 >> (bit % 8)));
    }
  }

  // The row of `width` dots (most significant bit the leftmost); white past them.
  void SetDots(const uint8_t* dots, int width) {
    std::fill(bytes_.begin(), bytes_.end(), 0xFF);
    for (int b = 0; b * 8 < width; ++b) {
      // Bits past the last dot are no dots.
      const int past = std::max(0, (b + 1) * 8 - width);
      const uint8_t byte = static_cast<uint8_t>(dots[b] & (0xFF << past));
      if (byte == 0) continue;
      // The last byte's pixels may reach past the row (only white ones do).
      const std::size_t at = static_cast<std::size_t>(b) * per_byte_;
      const uint8_t* pixels = &table_[byte * per_byte_];
      std::copy_n(pixels, std::min(per_byte_, bytes_.size() - at), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  // The same row with its white pixels light grey (2 bits a pixel: 11 to 10).
  const uint8_t* CutLine() {
    cut_ = bytes_;
    for (uint8_t& b : cut_) b &= 0xAA;
    return cut_.data();
  }
  const uint8_t* data() const { return bytes_.data(); }

 private:
  std::size_t per_byte_;
  std::vector<uint8_t> bytes_, cut_, table_;
};

// The file written, not yet given its name; one that failed says why.
std::unique_ptr<PngWriter> WriteFile(const std::string& name, const RollFile& file, int width) {
  const int bits = file.grey ? 2 : 1;
  auto png = std::make_unique<PngWriter>(name, PngFormat{width, file.height, {}, kPixelsPerInch, bits});
  PackedRow row(width, bits);
  bool ok = true;
  for (std::size_t k = 0; ok && k < file.labels.size(); ++k) {
    const LabelPage& page = file.labels[k];
    for (int y = 0; ok && y < page.height; ++y) {
      row.SetDots(page.bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.Stride()), page.width);
      for (int p = 0; ok && p < kPixelsDown; ++p)
        ok = png->Row(k > 0 && y == 0 && p == 0 && file.grey ? row.CutLine() : row.data());
    }
  }
  png->End();
  return png;
}

}  // namespace

std::string RollFileName(const std::string& path, int n) {
  const std::string number = std::to_string(n);
  if (std::size_t at = path.find("%d"); at != std::string::npos) return path.substr(0, at) + number + path.substr(at + 2);
  if (n == 1) return path;
  const std::size_t slash = path.rfind('/'), dot = path.rfind('.');
  // A dot in a folder's name or at the start of a file name begins no extension: for n = 2,
  // roll.png becomes roll-2.png and .roll becomes .roll-2.
  const bool extension = dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  const std::size_t at = extension ? dot : path.size();
  return path.substr(0, at) + "-" + number + path.substr(at);
}

std::vector<std::size_t> RollFileEnds(const LabelCuts& cuts) {
  std::vector<std::size_t> ends;
  int64_t height = 0;
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const int64_t label = (cuts.bottoms[k] - cuts.tops[k]) * kPixelsDown;
    // A label is never divided between files, and k > 0 keeps the first file from ending before
    // its first label.
    if (k > 0 && height + label > kTallestPng) {
      ends.push_back(k);
      height = 0;
    }
    height += label;
  }
  if (cuts.size() > 0) ends.push_back(cuts.size());
  return ends;
}

bool WriteRollPng(const std::string& path, const LabelPages& pages, std::vector<std::string>& written,
                  std::string& error) {
  written.clear();
  const std::vector<std::size_t> ends = RollFileEnds(pages.cuts());
  if (ends.empty()) {
    error = path + ": no labels";
    return false;
  }
  const int width = pages.cuts().width * kPixelsAcross;
  // Every file written (each on its way to the disk while the next is
  // drawn), then each given its name, then each folder synced once.
  std::vector<std::unique_ptr<PngWriter>> files;
  std::size_t first = 0;
  for (std::size_t end : ends) {
    const std::string name = RollFileName(path, static_cast<int>(files.size()) + 1);
    files.push_back(WriteFile(name, DrawFile(pages, first, end), width));
    if (!files.back()->error().empty()) {
      error = name + ": " + files.back()->error();
      return false;
    }
    first = end;
  }
  std::set<std::string> folders;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string name = RollFileName(path, static_cast<int>(f) + 1);
    if (!files[f]->Commit(false)) {
      error = name + ": " + files[f]->error();
      for (const std::string& done : written) Ops().unlink(done.c_str());
      written.clear();
      return false;
    }
    written.push_back(name);
    folders.insert(files[f]->Folder());
  }
  for (const std::string& folder : folders)
    if (Ops().sync_dir(folder.c_str()) != 0) {
      error = folder + ": " + std::strerror(errno);
      return false;
    }
  return true;
}

}  // namespace morv
