#include "preview/png_roll.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/graphics/png_file.h"

namespace morv {
namespace {

constexpr uint8_t kWhite = 0xFF, kBlack = 0x00, kCutLine = 0xB0;
// What a PNG's header can say.
constexpr uint64_t kTallestPng = 0x7FFFFFFF;

}  // namespace

bool WriteRollPng(const std::string& path, const Paper& paper, const LabelCuts& cuts, std::string& error) {
  uint64_t height = 0;
  for (std::size_t k = 0; k < cuts.size(); ++k)
    height += static_cast<uint64_t>(cuts.bottoms[k] - cuts.tops[k]) * kPixelsDown;
  if (height == 0 || height > kTallestPng) {
    error = height == 0 ? "no labels" : "too many labels for one picture";
    return false;
  }
  const int width = cuts.width * kPixelsAcross;
  PngWriter png(path, {width, static_cast<int>(height), {}, kPixelsPerInch});
  std::vector<uint8_t> line(static_cast<std::size_t>(width)), cut(line.size());
  bool ok = true;
  for (std::size_t k = 0; ok && k < cuts.size(); ++k) {
    const LabelPage page = MakeLabelPage(paper, cuts, k);
    for (int y = 0; ok && y < page.height; ++y) {
      for (int x = 0; x < page.width; ++x)
        std::memset(&line[static_cast<std::size_t>(x * kPixelsAcross)], page.Dot(x, y) ? kBlack : kWhite,
                    kPixelsAcross);
      for (int p = 0; ok && p < kPixelsDown; ++p) {
        const uint8_t* row = line.data();
        if (k > 0 && y == 0 && p == 0) {
          for (std::size_t i = 0; i < line.size(); ++i) cut[i] = line[i] == kWhite ? kCutLine : line[i];
          row = cut.data();
        }
        ok = png.Row(row);
      }
    }
  }
  ok = png.Finish();
  if (!ok) error = png.error();
  return ok;
}

}  // namespace morv
