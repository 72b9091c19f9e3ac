#include "common/printer/picture_print.h"

#include <array>
#include <bit>
#include <cstring>

#include "common/printer/printer_port.h"
#include "common/text/text.h"

namespace morv {
namespace {

constexpr int kDotsPerPass = 4;
constexpr int kPasses = kPictureHeight / kDotsPerPass;

// 4/72-inch line spacing, put into effect, carriage return.
constexpr std::string_view kOpening("\x1B\x41\x04\x1B\x32\r", 6);
// 12/72 inch put into effect: 1/6 inch again, in IBM and Epson modes alike.
constexpr std::string_view kSixthInch("\x1B\x41\x0C\x1B\x32", 5);
// Double-density bit image of 88 columns.
constexpr std::string_view kBitImage("\x1B\x4C\x58\x00", 4);
// The longest piece sent by itself; a label's passes gathered come to
// about 1400 bytes.
constexpr std::size_t kMaxString = 255;
constexpr std::size_t kGatheredLabel = 2048;

// A dot row byte spread over the eight column bytes it covers, as they lie
// in memory: column byte b is 1 when the dot of mask 80h >> b is set.
constexpr std::array<uint64_t, 256> kSpread = [] {
  std::array<uint64_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v) {
    std::array<uint8_t, 8> columns{};
    for (unsigned b = 0; b < 8; ++b) columns[b] = (v >> (7 - b)) & 1;
    t[v] = std::bit_cast<uint64_t>(columns);
  }
  return t;
}();

bool GaveUp() { return PrinterPort().PrinterKey == 27; }

// Given up in the middle of a picture: the printer is owed the rest of a
// piece it got in part (`rest`), `blank_columns` data bytes of a bit image
// (zeros: blank columns), and the 1/6-inch spacing, so that it reads what
// follows as text.
void OweRest(std::string_view rest, int blank_columns) {
  std::string owed(rest);
  owed.append(static_cast<std::size_t>(blank_columns), '\0');
  owed += kSixthInch;
  OwePrinter(owed);
}

// One send; false, with the rest owed, when the user gave up. `columns` data
// bytes follow the piece (a bit-image command) and are owed once it has begun.
bool Send(std::string_view piece, int columns = 0) {
  PrintBytes(piece);
  if (!GaveUp()) return true;
  // A piece not begun leaves the printer between two commands.
  const std::size_t sent = PrinterPort().sent;
  if (sent == 0)
    OweRest("", 0);
  else
    OweRest(piece.substr(sent), columns);
  return false;
}

// `row` is the pass's text row (sent with the carriage return that ends
// it), or empty. `gathered`: the pass is appended to `piece`, to go out with
// the rest of the label (a target that is always ready: no check could stop
// it in between); else `piece` holds each piece sent, kept from pass to pass
// so that a pass makes no string of its own.
bool SendPass(std::span<const uint8_t, kPictureSize> picture, std::string_view row, int pass, std::string& piece,
              bool gathered) {
  std::array<char, kPassColumns> columns = PassColumns(picture, pass);
  if (!gathered) piece.clear();
  piece.append(row);
  if (!row.empty()) piece += '\r';
  if (gathered) {
    piece.append(kBitImage).append(columns.data(), columns.size()).append("\r\n");
    return true;
  }
  if (!row.empty() && !Send(piece)) return false;
  if (!Send(kBitImage, kPassColumns)) return false;
  std::size_t sent = PrintEachByte(std::string_view(columns.data(), columns.size()));
  if (GaveUp()) {
    OweRest("", kPassColumns - static_cast<int>(sent));
    return false;
  }
  return Send("\r\n");
}

}  // namespace

std::array<char, kPassColumns> PassColumns(std::span<const uint8_t, kPictureSize> picture, int pass) {
  std::array<char, kPassColumns> columns;
  const uint8_t* top = picture.data() + kPictureDotsOffset + kPictureRowBytes * kDotsPerPass * pass;
  for (int j = 0; j < kPictureRowBytes; ++j) {
    // Dot rows 4 pass .. 4 pass + 3 go to bits 3 .. 0 of the eight columns of byte j.
    uint64_t eight = kSpread[top[j]] << 3 | kSpread[top[kPictureRowBytes + j]] << 2 |
                     kSpread[top[2 * kPictureRowBytes + j]] << 1 | kSpread[top[3 * kPictureRowBytes + j]];
    std::memcpy(columns.data() + 8 * j, &eight, sizeof eight);
  }
  return columns;
}

void PrintPicture(std::span<const uint8_t, kPictureSize> picture, const PrintRows& rows, int16_t copies, int feed) {
  // The picture may be LabelBuffer's, which a printer message must not touch.
  std::array<uint8_t, kPictureSize> image;
  std::copy(picture.begin(), picture.end(), image.begin());
  const bool gathered = ThePrinter().AlwaysReady();
  std::string piece;
  piece.reserve(gathered ? kGatheredLabel : kMaxString);
  // Given up before the opening began, the printer has had nothing of it.
  PrintString(kOpening);
  if (GaveUp()) {
    if (PrinterPort().sent > 0) OweRest(kOpening.substr(PrinterPort().sent), 0);
    return;
  }
  const std::string label_feed = RepeatChar(feed, '\n') + "\r";
  do {
    piece.clear();
    for (int pass = 0; pass < kPasses; ++pass)
      if (!SendPass(image, rows[static_cast<std::size_t>(pass)], pass, piece, gathered)) return;
    if (gathered) piece += label_feed;
    if (!Send(gathered ? std::string_view(piece) : std::string_view(label_feed))) return;
    --copies;
  } while (copies > 0);
  // Text labels printed after this one keep their 1/6-inch lines.
  Send(kSixthInch);
}

}  // namespace morv
