// PBM, plain (P1: the dots as 0 and 1 characters) and raw (P4: eight dots a
// byte, the leftmost in the top bit, each row from a new byte); 1 is black.
#include <algorithm>

#include "tools/pic/image_file.h"

namespace morv {
namespace {

constexpr uint8_t kBlack = 0, kWhite = 255;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

class PbmBytes {
 public:
  explicit PbmBytes(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }
  char Next() { return bytes_[at_++]; }
  std::string_view Rest() const { return bytes_.substr(at_); }

  // White space and comments, which run from # to the end of the line.
  void SkipSpace() {
    while (!AtEnd()) {
      if (IsSpace(bytes_[at_])) {
        ++at_;
      } else if (bytes_[at_] == '#') {
        while (!AtEnd() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
      } else {
        break;
      }
    }
  }

  // A size of the header: -1 when there is none; above kLargestImage it
  // stops counting.
  int64_t Size() {
    SkipSpace();
    if (AtEnd() || bytes_[at_] < '0' || bytes_[at_] > '9') return -1;
    int64_t n = 0;
    while (!AtEnd() && bytes_[at_] >= '0' && bytes_[at_] <= '9') {
      n = std::min<int64_t>(n * 10 + (bytes_[at_] - '0'), kLargestImage + 1);
      ++at_;
    }
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 2;  // after the magic number
};

bool ReadPlain(PbmBytes& in, GreyImage& image, std::string& error) {
  for (uint8_t& dot : image.grey) {
    in.SkipSpace();
    if (in.AtEnd()) {
      error = "PBM: the pixels end early";
      return false;
    }
    char c = in.Next();
    if (c != '0' && c != '1') {
      error = "PBM: a character other than 0 or 1 among the pixels";
      return false;
    }
    dot = c == '1' ? kBlack : kWhite;
  }
  return true;
}

bool ReadRaw(PbmBytes& in, GreyImage& image, std::string& error) {
  // Exactly one white space character ends the header.
  if (in.AtEnd() || !IsSpace(in.Next())) {
    error = "PBM: no white space after the height";
    return false;
  }
  const auto stride = static_cast<std::size_t>((image.width + 7) / 8);
  if (in.Left() < stride * static_cast<std::size_t>(image.height)) {
    error = "PBM: the pixels end early";
    return false;
  }
  std::string_view bits = in.Rest();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      auto byte = static_cast<uint8_t>(bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)]);
      image.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
          byte & (0x80 >> (x % 8)) ? kBlack : kWhite;
    }
  return true;
}

}  // namespace

bool ReadPbmImage(std::string_view bytes, GreyImage& image, std::string& error) {
  PbmBytes in(bytes);
  const bool plain = bytes.starts_with("P1");
  const int64_t width = in.Size(), height = width > 0 ? in.Size() : -1;
  if (width <= 0 || height <= 0) {
    error = "PBM: no width and height above 0";
    return false;
  }
  if (std::string big = TooLarge(width, height); !big.empty()) {
    error = "PBM: " + big;
    return false;
  }
  GreyImage read{static_cast<int>(width), static_cast<int>(height),
                 std::vector<uint8_t>(static_cast<std::size_t>(width * height))};
  if (!(plain ? ReadPlain(in, read, error) : ReadRaw(in, read, error))) return false;
  image = std::move(read);
  return true;
}

}  // namespace morv
