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
// A label gathered in one piece comes to about 1400 bytes.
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

// A pass's bit image as the printer gets it: the command, the column bytes,
// CR LF, side by side (a label gathered in one piece takes it whole).
struct PassImage {
  // Double-density bit image of 88 columns.
  std::array<char, 4> command{'\x1B', '\x4C', '\x58', '\x00'};
  std::array<char, kPassColumns> columns;
  std::array<char, 2> end{'\r', '\n'};

  std::string_view Bytes() const { return {command.data(), sizeof *this}; }
};
static_assert(sizeof(PassImage) == 4 + kPassColumns + 2);

bool GaveUp() { return PrinterPort().PrinterKey == 27; }

// Given up in the middle of a picture: the printer is owed the rest of a
// piece it got in part (`rest`), `blank_columns` data bytes of a bit image
// (zeros: blank columns), and the 1/6-inch spacing (unless the rest
// completes it: `spaced`), so that it reads what follows as text.
void OweRest(std::string_view rest, std::size_t blank_columns, bool spaced = false) {
  std::string owed(rest);
  owed.append(blank_columns, '\0');
  if (!spaced) owed += kSixthInch;
  OwePrinter(owed);
}

// Where a picture print's bytes go. A target that is always ready, where no
// check could stop them in between, gets each label's bytes in one piece;
// any other each piece as a send of its own, so that a printer message can
// stop them at any one, and the printer is owed the rest of what it began.
class PictureSends {
 public:
  explicit PictureSends(bool gathered) : gathered_(gathered) {
    // Kept from print to print: a label makes no string of its own.
    held_.clear();
    if (gathered) held_.reserve(kGatheredLabel);
  }

  // One piece; false, with the rest owed, when the user gave up.
  bool Put(std::string_view piece) {
    if (!gathered_) return Send(piece, 0);
    held_.append(piece);
    return true;
  }
  // A text row and the carriage return that ends it, in one piece.
  bool PutRow(std::string_view row) {
    if (!gathered_) held_.clear();
    held_.append(row).push_back('\r');
    return gathered_ || Send(held_, 0);
  }
  // A pass's bit image; where it is not gathered, each data byte is a send
  // of its own.
  bool PutImage(const PassImage& image) {
    if (gathered_) return Put(image.Bytes());
    const std::string_view command(image.command.data(), image.command.size());
    if (!Send(command, kPassColumns)) return false;
    const std::size_t sent = PrintEachByte(std::string_view(image.columns.data(), image.columns.size()));
    if (GaveUp()) {
      OweRest("", kPassColumns - sent);
      return false;
    }
    return Send(std::string_view(image.end.data(), image.end.size()), 0);
  }
  // The end of a label: what is gathered goes out.
  bool EndLabel() {
    if (!gathered_) return true;
    const bool sent = Send(held_, 0);
    held_.clear();
    return sent;
  }

 private:
  // `columns` data bytes follow the piece (a bit-image command): they are
  // owed once it has begun.
  bool Send(std::string_view piece, std::size_t columns) {
    PrintBytes(piece);
    const std::size_t sent = PrinterPort().sent;
    const bool begun = begun_;
    begun_ = begun_ || sent > 0;
    if (!GaveUp()) return true;
    // Given up before any byte of the print, the printer has had nothing of
    // it; a piece not begun leaves it between two commands.
    if (begun && sent == 0) OweRest("", 0);
    if (sent > 0) OweRest(piece.substr(sent), columns, piece.ends_with(kSixthInch));
    return false;
  }

  static inline std::string held_;
  bool gathered_;
  bool begun_ = false;
};

// Pass `pass`: its text row (if any) with a carriage return, the bit image,
// CR LF.
bool SendPass(PictureSends& out, std::span<const uint8_t, kPictureSize> picture, std::string_view row, int pass) {
  PassImage image;
  image.columns = PassColumns(picture, pass);
  return (row.empty() || out.PutRow(row)) && out.PutImage(image);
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
  PictureSends out(ThePrinter().AlwaysReady());
  if (!out.Put(kOpening)) return;
  const std::string label_feed = RepeatChar(feed, '\n') + "\r";
  for (;;) {
    for (int pass = 0; pass < kPasses; ++pass)
      if (!SendPass(out, image, rows[static_cast<std::size_t>(pass)], pass)) return;
    if (!out.Put(label_feed)) return;
    // Text labels printed after the last one keep their 1/6-inch lines.
    if (--copies <= 0) {
      if (out.Put(kSixthInch)) out.EndLabel();
      return;
    }
    if (!out.EndLabel()) return;
  }
}

}  // namespace morv
