/*
 * Gives the image readers one way to take bytes, from memory or a file, and picks the reader by
 * the first bytes. ByteReader keeps what was looked at but not taken, so ReadImage can test
 * several signatures and the chosen reader still starts at byte 0.
 */
#include "tools/pic/image_file.h"

#include <algorithm>
#include <cstring>

namespace morv {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

std::size_t ImageInMemory::Read(uint8_t* data, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size());
  std::memcpy(data, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

std::size_t ImageFile::Read(uint8_t* data, std::size_t size) { return in_.Read(reinterpret_cast<char*>(data), size); }

// Drops the taken bytes, then reads until `wanted` are held. With 8 wanted and 3 left it returns
// false, those 3 still readable.
bool ByteReader::Fill(std::size_t wanted) {
  if (buffer_.size() - at_ >= wanted) return true;
  buffer_.erase(0, at_);
  at_ = 0;
  while (buffer_.size() < wanted) {
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kPiece);
    const std::size_t n = source_.Read(reinterpret_cast<uint8_t*>(buffer_.data() + had), kPiece);
    buffer_.resize(had + n);
    if (n == 0) return false;
  }
  return true;
}

int ByteReader::Peek() { return Fill(1) ? static_cast<uint8_t>(buffer_[at_]) : -1; }

int ByteReader::Next() {
  const int c = Peek();
  if (c >= 0) ++at_;
  return c;
}

// Buffered bytes go first, or the order would break after a Peek.
std::size_t ByteReader::Take(uint8_t* data, std::size_t size) {
  std::size_t got = std::min(size, buffer_.size() - at_);
  std::memcpy(data, buffer_.data() + at_, got);
  at_ += got;
  // The rest straight from the source, past the buffer.
  while (got < size) {
    const std::size_t n = source_.Read(data + got, size - got);
    if (n == 0) break;
    got += n;
  }
  return got;
}

bool ByteReader::StartsWith(std::string_view magic) {
  // A short source needs no check here: the comparison below fails by itself.
  Fill(magic.size());
  return std::string_view(buffer_).substr(at_).starts_with(magic);
}

bool ReadImage(ImageBytes& bytes, GreyRows& rows, std::string& error) {
  ByteReader in(bytes);
  if (in.StartsWith("\x89PNG\r\n\x1A\n")) return ReadPngImage(in, rows, error);
  if (in.StartsWith("P1") || in.StartsWith("P4")) return ReadPbmImage(in, rows, error);
  error = "not a PNG or PBM (P1, P4) image";
  return false;
}

std::string TooLarge(int64_t width, int64_t height) {
  // The limit itself passes: 8192 x 8192 is exactly 67108864 pixels.
  if (width * height <= kLargestImage) return "";
  return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
         std::to_string(kLargestImage) + " morvpic reads";
}

}  // namespace morv
