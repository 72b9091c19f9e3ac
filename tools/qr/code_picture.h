// A text as a QR code or a Data Matrix code in a picture's 88 x 52 dots. A
// module is 3 dots wide and 2 high (1/40 x 1/36 inch, nearly square on
// paper), so a picture holds 29 x 26 modules: QR versions 1 and 2, Data
// Matrix up to 26 x 26. The code is centred, the rest of the dots white.
#pragma once
#include <string>
#include <string_view>

#include "common/list/picture_library.h"

namespace morv {

enum class MatrixCode { kQr, kDataMatrix };

constexpr int kModuleWidth = 3;   // dots
constexpr int kModuleHeight = 2;  // dots

struct CodePicture {
  bool ok = false;
  PictureImage picture{};  // bytes 0 to 3 and 576 are 0
  // What was made ("QR code version 1-H, 21 x 21 modules"), or why nothing
  // was: "40 characters, more than the 32 a QR code of 88 x 52 dots holds
  // of this text".
  std::string text;
};

// QR: the smallest version that holds the text, at the highest error
// correction level that keeps it in that version. Data Matrix: the
// smallest symbol that holds it. The text is UTF-8, stored so, marked as
// UTF-8 when it is more than ASCII.
CodePicture MakeCodePicture(std::string_view utf8, MatrixCode kind);

// "QR code" or "Data Matrix code".
std::string_view CodeName(MatrixCode kind);

}  // namespace morv
