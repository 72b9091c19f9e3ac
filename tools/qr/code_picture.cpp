#include "tools/qr/code_picture.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/run_error.h"
#include "common/text/cp437.h"

namespace morv {
namespace {

constexpr int kMostModulesAcross = kPictureWidth / kModuleWidth;  // 29
constexpr int kMostModulesDown = kPictureHeight / kModuleHeight;  // 26

// One symbol size to try: zint's option_2 (the QR version, the Data Matrix
// size) and, for QR, option_1 (the error correction level, 1 = L to 4 = H).
struct Size {
  int option_2;
  int option_1 = 0;
};

// In the order they are tried: smaller symbols first, and within a QR
// version the stronger error correction first. Each fits 29 x 26 modules.
const std::vector<Size>& Sizes(MatrixCode kind) {
  static const std::vector<Size> qr = {{1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 4}, {2, 3}, {2, 2}, {2, 1}};
  // 10 x 10, 12 x 12, 8 x 18, 14 x 14, 16 x 16, 12 x 26, 18 x 18 ... 26 x 26.
  static const std::vector<Size> data_matrix = {{1}, {2}, {25}, {3}, {4}, {27}, {5}, {6}, {7}, {8}, {9}};
  return kind == MatrixCode::kQr ? qr : data_matrix;
}

struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The symbol of `utf8` at `size`, one pixel a module; nothing when the text
// does not fit it.
Symbol Encode(std::string_view utf8, MatrixCode kind, Size size, bool beyond_ascii) {
  Symbol s(ZBarcode_Create());
  if (!s) RunError(kHeapOverflow, "make", CodeName(kind));
  s->symbology = kind == MatrixCode::kQr ? BARCODE_QRCODE : BARCODE_DATAMATRIX;
  s->input_mode = UNICODE_MODE;
  s->option_1 = kind == MatrixCode::kQr ? size.option_1 : -1;
  s->option_2 = size.option_2;
  // Bytes without a character set marker are ISO 8859-1 by the standard,
  // but readers guess (zbar takes "Köln" for Shift JIS): text beyond ASCII
  // is marked as UTF-8, which they all know.
  if (beyond_ascii) s->eci = 26;
  s->scale = 0.5f;
  const int rc = ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
                                            static_cast<int>(utf8.size()), 0);
  if (rc == ZINT_ERROR_MEMORY) RunError(kHeapOverflow, "make", CodeName(kind));
  if (rc >= ZINT_ERROR || s->bitmap_width != s->width || s->bitmap_height != s->rows ||
      s->width > kMostModulesAcross || s->rows > kMostModulesDown)
    return nullptr;
  return s;
}

bool BeyondAscii(std::span<const CodePoint> cps) {
  return std::any_of(cps.begin(), cps.end(), [](const CodePoint& c) { return c.cp > 0x7F; });
}

// The first `count` code points of the text.
std::string_view Prefix(std::string_view utf8, std::span<const CodePoint> cps, std::size_t count) {
  if (count == 0) return {};
  const CodePoint& last = cps[count - 1];
  return utf8.substr(0, static_cast<std::size_t>(last.utf8.data() + last.utf8.size() - utf8.data()));
}

// The most characters from the start of the text that the largest symbol
// holds. No picture holds 100 characters of any text.
std::size_t MostThatFit(std::string_view utf8, std::span<const CodePoint> cps, MatrixCode kind) {
  const Size largest = Sizes(kind).back();
  std::size_t fit = 0, refused = std::min<std::size_t>(cps.size(), 100) + 1;
  while (refused - fit > 1) {
    const std::size_t mid = (fit + refused) / 2;
    std::span<const CodePoint> part = cps.first(mid);
    (Encode(Prefix(utf8, cps, mid), kind, largest, BeyondAscii(part)) ? fit : refused) = mid;
  }
  return fit;
}

std::string Described(const zint_symbol& s, MatrixCode kind, Size size) {
  std::string text(CodeName(kind));
  if (kind == MatrixCode::kQr)
    text += " version " + std::to_string(size.option_2) + "-" + "LMQH"[size.option_1 - 1];
  return text + ", " + std::to_string(s.width) + " x " + std::to_string(s.rows) + " modules";
}

}  // namespace

std::string_view CodeName(MatrixCode kind) { return kind == MatrixCode::kQr ? "QR code" : "Data Matrix code"; }

CodePicture MakeCodePicture(std::string_view utf8, MatrixCode kind) {
  CodePicture made;
  std::optional<std::vector<CodePoint>> cps = DecodeUtf8(utf8);
  if (!cps) {
    made.text = "not UTF-8 text";
    return made;
  }
  if (cps->empty()) {
    made.text = "no text for a " + std::string(CodeName(kind));
    return made;
  }
  const bool beyond_ascii = BeyondAscii(*cps);
  for (const Size& size : Sizes(kind)) {
    Symbol s = Encode(utf8, kind, size, beyond_ascii);
    if (!s) continue;
    const int left = (kPictureWidth - kModuleWidth * s->width) / 2;
    const int top = (kPictureHeight - kModuleHeight * s->rows) / 2;
    for (int y = 0; y < s->rows; ++y)
      for (int x = 0; x < s->width; ++x)
        if (s->bitmap[3 * (y * s->width + x)] == 0)  // black
          for (int r = 0; r < kModuleHeight; ++r)
            for (int c = 0; c < kModuleWidth; ++c)
              SetPictureDot(made.picture, top + kModuleHeight * y + r, left + kModuleWidth * x + c, true);
    made.ok = true;
    made.text = Described(*s, kind, size);
    return made;
  }
  made.text = std::to_string(cps->size()) + " characters, more than the " +
              std::to_string(MostThatFit(utf8, *cps, kind)) + " a " + std::string(CodeName(kind)) +
              " of 88 x 52 dots holds of this text";
  return made;
}

}  // namespace morv
