// PBM, plain (P1: the dots as 0 and 1 characters) and raw (P4: eight dots a
// byte, the leftmost in the top bit, each row from a new byte); 1 is black.
#include <algorithm>
#include <vector>

#include "tools/pic/image_file.h"

namespace morv {
namespace {

constexpr uint8_t kBlack = 0, kWhite = 255;

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// White space and comments, which run from # to the end of the line.
void SkipSpace(ByteReader& in) {
  for (int c = in.Peek(); c >= 0; c = in.Peek()) {
    if (IsSpace(c)) {
      in.Next();
    } else if (c == '#') {
      while (in.Peek() >= 0 && in.Peek() != '\n' && in.Peek() != '\r') in.Next();
    } else {
      break;
    }
  }
}

// A size of the header: -1 when there is none; above kLargestImage it
// stops counting.
int64_t Size(ByteReader& in) {
  SkipSpace(in);
  if (in.Peek() < '0' || in.Peek() > '9') return -1;
  int64_t n = 0;
  while (in.Peek() >= '0' && in.Peek() <= '9') n = std::min<int64_t>(n * 10 + (in.Next() - '0'), kLargestImage + 1);
  return n;
}

bool ReadPlain(ByteReader& in, int width, int height, GreyRows& rows, std::string& error) {
  std::vector<uint8_t> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (uint8_t& dot : row) {
      SkipSpace(in);
      const int c = in.Next();
      if (c < 0) {
        error = "PBM: the pixels end early";
        return false;
      }
      if (c != '0' && c != '1') {
        error = "PBM: a character other than 0 or 1 among the pixels";
        return false;
      }
      dot = c == '1' ? kBlack : kWhite;
    }
    rows.Pixels(y, row.data(), width, 0, 1);
  }
  return true;
}

bool ReadRaw(ByteReader& in, int width, int height, GreyRows& rows, std::string& error) {
  // Exactly one white space character ends the header.
  if (!IsSpace(in.Next())) {
    error = "PBM: no white space after the height";
    return false;
  }
  std::vector<uint8_t> bits(static_cast<std::size_t>((width + 7) / 8)), row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    if (in.Take(bits.data(), bits.size()) < bits.size()) {
      error = "PBM: the pixels end early";
      return false;
    }
    for (int x = 0; x < width; ++x)
      row[static_cast<std::size_t>(x)] = bits[static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8)) ? kBlack : kWhite;
    rows.Pixels(y, row.data(), width, 0, 1);
  }
  return true;
}

}  // namespace

bool ReadPbmImage(ByteReader& in, GreyRows& rows, std::string& error) {
  in.Next();
  const bool plain = in.Next() == '1';
  const int64_t width = Size(in), height = width > 0 ? Size(in) : -1;
  if (width <= 0 || height <= 0) {
    error = "PBM: no width and height above 0";
    return false;
  }
  if (std::string big = TooLarge(width, height); !big.empty()) {
    error = "PBM: " + big;
    return false;
  }
  rows.Size(static_cast<int>(width), static_cast<int>(height));
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  return plain ? ReadPlain(in, w, h, rows, error) : ReadRaw(in, w, h, rows, error);
}

}  // namespace morv
