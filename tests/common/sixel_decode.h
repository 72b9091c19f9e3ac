// A sixel image read back into its pixels, for tests of what a terminal
// with sixel graphics would show.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace morv {

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};

inline int Number(const std::string& s, std::size_t& i) {
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
  return n;
}

// A colour byte through a sixel register, which holds it in percent.
inline uint32_t ThroughPercent(uint32_t byte) {
  const uint32_t pct = (byte * 100 + 127) / 255;
  return (pct * 255 + 50) / 100;
}
inline uint32_t RgbThroughPercent(uint32_t rgb) {
  return ThroughPercent(rgb >> 16) << 16 | ThroughPercent((rgb >> 8) & 0xFF) << 8 | ThroughPercent(rgb & 0xFF);
}

// A sixel image: raster attributes, colour registers in percent, bands of
// six rows, repeats, carriage returns and new lines.
inline Decoded DecodeSixel(const std::string& bytes) {
  Decoded d;
  std::size_t i = bytes.find("\x1BP");
  std::size_t q = bytes.find('q', i);
  if (i == std::string::npos || q == std::string::npos) return d;
  i = q + 1;
  std::map<int, uint32_t> colours;
  int colour = 0, x = 0, band = 0;
  while (i < bytes.size() && bytes[i] != '\x1B') {
    char c = bytes[i];
    if (c == '"') {
      ++i;
      Number(bytes, i), ++i, Number(bytes, i), ++i;
      d.width = Number(bytes, i), ++i;
      d.height = Number(bytes, i);
      d.rgb.assign(static_cast<std::size_t>(d.width * d.height), 0);
    } else if (c == '#') {
      ++i;
      colour = Number(bytes, i);
      if (i + 1 < bytes.size() && bytes[i] == ';' && bytes[i + 1] == '2') {
        i += 3;
        int r = Number(bytes, i);
        ++i;
        int g = Number(bytes, i);
        ++i;
        int b = Number(bytes, i);
        auto level = [](int pct) { return static_cast<uint32_t>((pct * 255 + 50) / 100); };
        colours[colour] = level(r) << 16 | level(g) << 8 | level(b);
      }
    } else if (c == '$') {
      x = 0, ++i;
    } else if (c == '-') {
      x = 0, ++band, ++i;
    } else {
      int repeat = 1;
      if (c == '!') {
        ++i;
        repeat = Number(bytes, i);
        c = bytes[i];
      }
      ++i;
      int bits = c - '?';
      for (int k = 0; k < repeat; ++k, ++x)
        for (int b = 0; b < 6; ++b)
          if (bits & (1 << b) && x < d.width && band * 6 + b < d.height)
            d.rgb[static_cast<std::size_t>((band * 6 + b) * d.width + x)] = colours[colour];
    }
  }
  return d;
}

}  // namespace morv
