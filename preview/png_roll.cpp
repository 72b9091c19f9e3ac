#include "preview/png_roll.h"

#include <cstdint>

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
    for (int x = 0; k > first && !file.grey && x < page.width; ++x) file.grey = !page.Dot(x, 0);
  }
  return file;
}

// Packed rows of `bits` a pixel: white, with black pixels set where told.
class PackedRow {
 public:
  PackedRow(int width, int bits)
      : bits_(bits), bytes_(static_cast<std::size_t>((width * bits + 7) / 8)) {}

  void Clear() { std::fill(bytes_.begin(), bytes_.end(), 0xFF); }
  void Black(int from, int count) {
    for (int p = from; p < from + count; ++p) {
      const int bit = p * bits_;
      bytes_[static_cast<std::size_t>(bit / 8)] &= static_cast<uint8_t>(~(((1u << bits_) - 1) << (8 - bits_ - bit % 8)));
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
  int bits_;
  std::vector<uint8_t> bytes_, cut_;
};

// False with the reason in `error`.
bool WriteFile(const std::string& name, const RollFile& file, int width, std::string& error) {
  const int bits = file.grey ? 2 : 1;
  PngWriter png(name, {width, file.height, {}, kPixelsPerInch, bits});
  PackedRow row(width, bits);
  bool ok = true;
  for (std::size_t k = 0; ok && k < file.labels.size(); ++k) {
    const LabelPage& page = file.labels[k];
    for (int y = 0; ok && y < page.height; ++y) {
      row.Clear();
      for (int x = 0; x < page.width; ++x)
        if (page.Dot(x, y)) row.Black(x * kPixelsAcross, kPixelsAcross);
      for (int p = 0; ok && p < kPixelsDown; ++p)
        ok = png.Row(k > 0 && y == 0 && p == 0 && file.grey ? row.CutLine() : row.data());
    }
  }
  ok = png.Finish();
  if (!ok) error = png.error();
  return ok;
}

}  // namespace

std::string RollFileName(const std::string& path, int n) {
  const std::string number = std::to_string(n);
  if (std::size_t at = path.find("%d"); at != std::string::npos) return path.substr(0, at) + number + path.substr(at + 2);
  if (n == 1) return path;
  const std::size_t slash = path.rfind('/'), dot = path.rfind('.');
  const bool extension = dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  const std::size_t at = extension ? dot : path.size();
  return path.substr(0, at) + "-" + number + path.substr(at);
}

std::vector<std::size_t> RollFileEnds(const LabelCuts& cuts) {
  std::vector<std::size_t> ends;
  int64_t height = 0;
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const int64_t label = (cuts.bottoms[k] - cuts.tops[k]) * kPixelsDown;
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
  std::size_t first = 0;
  for (std::size_t end : ends) {
    const std::string name = RollFileName(path, static_cast<int>(written.size()) + 1);
    if (std::string why; !WriteFile(name, DrawFile(pages, first, end), width, why)) {
      error = name + ": " + why;
      for (const std::string& done : written) Ops().unlink(done.c_str());
      written.clear();
      return false;
    }
    written.push_back(name);
    first = end;
  }
  return true;
}

}  // namespace morv
