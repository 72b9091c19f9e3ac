#include "editor/picture_print.h"

#include <array>

#include "common/toolkit/text.h"
#include "editor/printer_port.h"

namespace morv {
namespace {

constexpr int kPasses = 13;
constexpr int kDotsPerPass = 4;
constexpr int kRowBytes = 11;
constexpr int kDotsOffset = 4;
constexpr int kColumns = 88;

// 4/72-inch line spacing, put into effect, carriage return.
constexpr std::string_view kOpening("\x1B\x41\x04\x1B\x32\r", 6);
// Double-density bit image of 88 columns.
constexpr std::string_view kBitImage("\x1B\x4C\x58\x00", 4);

// One send; false when the user gave up.
bool Send(std::string_view bytes) {
  PrintString(bytes);
  return PrinterPort().PrinterKey != 27;
}

bool SendPass(std::span<const uint8_t, kPictureSize> picture, const std::string& row, int pass) {
  if (!row.empty() && !Send(row + "\r")) return false;
  if (!Send(kBitImage)) return false;
  for (int col = 0; col < kColumns; ++col) {
    // Every column byte is a send of its own, so a stop can come at any byte.
    char v = static_cast<char>(PassColumn(picture, pass, col));
    if (!Send(std::string_view(&v, 1))) return false;
  }
  return Send("\r\n");
}

}  // namespace

uint8_t PassColumn(std::span<const uint8_t, kPictureSize> picture, int pass, int col) {
  const uint8_t* top = picture.data() + kDotsOffset + kRowBytes * kDotsPerPass * pass + col / 8;
  int shift = 7 - col % 8;
  // Dot rows 4 pass .. 4 pass + 3 go to bits 3 .. 0.
  return static_cast<uint8_t>(((top[0] >> shift) & 1) << 3 | ((top[kRowBytes] >> shift) & 1) << 2 |
                              ((top[2 * kRowBytes] >> shift) & 1) << 1 | ((top[3 * kRowBytes] >> shift) & 1));
}

void PrintPicture(std::span<const uint8_t, kPictureSize> picture, const PrintRows& rows, int16_t copies, int feed) {
  // The picture may be LabelBuffer's, which a printer message must not touch.
  std::array<uint8_t, kPictureSize> image;
  std::copy(picture.begin(), picture.end(), image.begin());
  const PrintRows text = rows;
  if (!Send(kOpening)) return;
  const std::string label_feed = RepeatChar(feed, '\n') + "\r";
  do {
    for (int pass = 0; pass < kPasses; ++pass)
      if (!SendPass(image, text[static_cast<std::size_t>(pass)], pass)) return;
    if (!Send(label_feed)) return;
    --copies;
  } while (copies > 0);
}

}  // namespace morv
