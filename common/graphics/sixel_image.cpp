#include "common/graphics/sixel_image.h"

#include <array>

#include "common/platform/terminal_colours.h"

namespace morv {
namespace {

// A colour byte as the percent a sixel colour register takes.
int Percent(uint32_t byte) { return static_cast<int>((byte * 100 + 127) / 255); }

// One sixel character `count` times.
void AppendRun(std::string& out, char sixel, int count) {
  if (count >= 4) out += "!" + std::to_string(count) + sixel;
  else out.append(static_cast<std::size_t>(count), sixel);
}

}  // namespace

std::string SixelImage(const Framebuffer& image) {
  const int width = image.width(), height = image.height();
  // Square pixels, the background left as it is; then the size and the
  // palette.
  std::string out = "\x1BP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = VgaRgb(c);
    out += "#" + std::to_string(c) + ";2;" + std::to_string(Percent(rgb >> 16)) + ";" +
           std::to_string(Percent((rgb >> 8) & 0xFF)) + ";" + std::to_string(Percent(rgb & 0xFF));
  }
  for (int top = 0; top < height; top += 6) {
    std::array<bool, 16> present{};
    for (int y = top; y < top + 6 && y < height; ++y)
      for (int x = 0; x < width; ++x) present[image.Pixel(x, y) & 0x0F] = true;
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!present[static_cast<std::size_t>(c)]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += "#" + std::to_string(c);
      char run = 0;
      int count = 0;
      for (int x = 0; x < width; ++x) {
        int bits = 0;
        for (int b = 0; b < 6 && top + b < height; ++b)
          if (image.Pixel(x, top + b) == c) bits |= 1 << b;
        const char sixel = static_cast<char>('?' + bits);
        if (sixel != run && count > 0) {
          AppendRun(out, run, count);
          count = 0;
        }
        run = sixel;
        ++count;
      }
      if (run != '?') AppendRun(out, run, count);  // a run of nothing at the end needs no bytes
    }
    if (top + 6 < height) out += '-';
  }
  return out + "\x1B\\";
}

}  // namespace morv
